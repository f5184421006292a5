#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One entry to pack: its name in the blob and the file that holds its bytes.
struct ResourceListEntry {
    std::string name;
    std::filesystem::path file;
};

// Reads a list file: one "name = path" line per entry, blank lines and lines starting
// with "#" ignored; relative paths count from the list file's folder. Names may hold
// spaces and "/" but no "="; surrounding blanks are trimmed. Throws std::runtime_error
// naming the line on anything else.
std::vector<ResourceListEntry> readResourceList(const std::filesystem::path& listFile);
