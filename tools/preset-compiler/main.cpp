// preset-compiler --init OUT.fxp
// preset-compiler --compile PRESET.txt OUT.fxp
// Writes the Init preset from the parameter defaults, or compiles one text preset, into
// an .fxp program file. Exits non-zero with a message on any refused input.
#include "tools/preset-compiler/PresetCompiler.h"
#include "tools/preset-compiler/PresetText.h"

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxPresetTextBytes = 1u << 20;

int usage()
{
    std::cerr << "usage: preset-compiler --init OUT.fxp\n"
                 "       preset-compiler --compile PRESET.txt OUT.fxp\n";
    return 2;
}

int fail(const std::string& source, const std::string& message)
{
    std::cerr << "preset-compiler: " << source << ": " << message << '\n';
    return 1;
}

bool readText(const std::string& path, std::string& text, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return false;
    }
    // One byte past the limit is enough to refuse; an endless file is never read whole.
    text.resize(kMaxPresetTextBytes + 1);
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    if (text.size() > kMaxPresetTextBytes) {
        error = "file too large for a preset";
        return false;
    }
    return true;
}

int writeInit(const std::string& output)
{
    std::vector<unsigned char> chunk;
    std::string error;
    if (!compileInitPreset(chunk, error) || !writeProgramFile(output, chunk, error))
        return fail(output, error);
    return 0;
}

int compile(const std::string& input, const std::string& output)
{
    std::string text;
    std::string error;
    PresetText preset;
    std::vector<unsigned char> chunk;
    if (!readText(input, text, error) || !parsePresetText(text, preset, error) || !compilePreset(preset, chunk, error))
        return fail(input, error);
    if (!writeProgramFile(output, chunk, error))
        return fail(output, error);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--init")
        return writeInit(args[1]);
    if (args.size() == 3 && args[0] == "--compile")
        return compile(args[1], args[2]);
    return usage();
}
