// resource-packer --output BLOB [--depfile FILE] [--list LIST]... [--entry NAME=PATH]...
// Packs every entry of the lists (in order), then the single entries, into one
// "RESOURCE2" blob. The depfile names every input, so the build repacks on any change.
#include "tools/resource-packer/ResourceBlobWriter.h"
#include "tools/resource-packer/ResourceList.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// An empty depfile means none is written. Lists and entries keep their command-line order.
struct Options {
    std::filesystem::path output;
    std::filesystem::path depfile;
    std::vector<std::filesystem::path> lists;
    std::vector<ResourceListEntry> entries;
};

Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Each option takes a value, so this is checked before the name is looked at, and an
        // unknown last option is reported as lacking one.
        if (i + 1 >= argc)
            throw std::runtime_error("option " + option + " needs a value");
        const std::string value = argv[++i];
        // An --entry value splits at its first "=" and is not trimmed; its relative path counts
        // from the working directory. Without "=" or with an empty name it falls through to the
        // final throw.
        if (option == "--output")
            options.output = value;
        else if (option == "--depfile")
            options.depfile = value;
        else if (option == "--list")
            options.lists.emplace_back(value);
        else if (const auto equals = value.find('='); option == "--entry" && equals != 0
                 && equals != std::string::npos)
            options.entries.push_back({value.substr(0, equals), value.substr(equals + 1)});
        else
            throw std::runtime_error("unknown option " + option + " " + value);
    }
    if (options.output.empty())
        throw std::runtime_error("no --output given");
    return options;
}

std::vector<unsigned char> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing first brings out errors such as a full disk while they can still be reported; the
    // destructor would swallow them. A failed open ends here too, since it leaves the stream in a
    // failed state.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

std::string escapedForMake(const std::string& path)
{
    std::string out;
    for (const char c : path) {
        if (c == ' ' || c == '#' || c == '\\')
            out += '\\';
        else if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}

void writeDepfile(const Options& options, const std::vector<std::filesystem::path>& inputs)
{
    // The target keeps the spelling given to --output, while the inputs below are made absolute.
    std::string text = escapedForMake(options.output.string());
    text += ":";
    for (const auto& input : inputs) {
        text += " \\\n  ";
        text += escapedForMake(std::filesystem::absolute(input).string());
    }
    text += "\n";
    writeFile(options.depfile, {text.begin(), text.end()});
}

void pack(const Options& options)
{
    std::vector<ResourceListEntry> entries;
    // The lists are inputs themselves, as an edit to one can change which entries are packed.
    std::vector<std::filesystem::path> inputs = options.lists;
    for (const auto& list : options.lists) {
        for (auto& entry : readResourceList(list))
            entries.push_back(std::move(entry));
    }
    entries.insert(entries.end(), options.entries.begin(), options.entries.end());
    ResourceBlobWriter writer;
    for (const auto& entry : entries) {
        writer.add(entry.name, readFile(entry.file));
        inputs.push_back(entry.file);
    }
    // Reached only once every entry has been read and accepted. The depfile follows the blob, so a
    // failed blob write leaves no new depfile.
    writeFile(options.output, writer.build());
    if (!options.depfile.empty())
        writeDepfile(options, inputs);
}

} // namespace

int main(int argc, char** argv)
{
    // Declared outside the try so that the handler can see the output path. It stays empty when
    // parsing throws, and then nothing is removed; a failure in pack() also removes a blob left
    // from an earlier run.
    Options options;
    try {
        options = parseOptions(argc, argv);
        pack(options);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "resource-packer: " << error.what() << "\n";
        // A half-written blob must not look up to date to the build.
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the handler.
        if (!options.output.empty())
            std::filesystem::remove(options.output, ignored);
        return 1;
    }
}
