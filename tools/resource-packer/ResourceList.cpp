/*
 * Turns a text list into entries line by line: a line is trimmed, skipped when blank or a comment,
 * and otherwise split into name and path. The first bad line throws, so the caller gets the whole
 * list or none of it.
 */
#include "tools/resource-packer/ResourceList.h"

#include <fstream>
#include <stdexcept>

namespace {

std::string trimmed(const std::string& text)
{
    // Counting "\r" as blank lets lists with CRLF line ends work.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

std::vector<ResourceListEntry> readResourceList(const std::filesystem::path& listFile)
{
    std::ifstream in(listFile);
    if (!in)
        throw std::runtime_error("cannot read " + listFile.string());
    std::vector<ResourceListEntry> entries;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string text = trimmed(line);
        if (text.empty() || text.front() == '#')
            continue;
        // The first "=" splits, so "a = b=c" gives name "a" and path "b=c".
        const auto equals = text.find('=');
        const std::string where = listFile.string() + ":" + std::to_string(number);
        if (equals == std::string::npos)
            throw std::runtime_error(where + ": expected \"name = path\"");
        ResourceListEntry entry{trimmed(text.substr(0, equals)), trimmed(text.substr(equals + 1))};
        if (entry.name.empty() || entry.file.empty())
            throw std::runtime_error(where + ": empty name or path");
        // In "res/list.txt", "img/a.png" becomes "res/img/a.png".
        if (entry.file.is_relative())
            entry.file = listFile.parent_path() / entry.file;
        entries.push_back(std::move(entry));
    }
    return entries;
}
