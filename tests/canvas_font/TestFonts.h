/*
 * Loads the two font files from fixed system paths and shares their bytes with the tests by
 * reference, so the fonts must be installed where the tests run.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The faces the product embeds, read into memory as the product hands them to the engine.
namespace testfonts {

inline const char* regularPath()
{
    return "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
}

inline const char* boldPath()
{
    return "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
}

inline std::vector<uint8_t> readFile(const std::string& path)
{
    // A file that cannot be opened gives an empty vector and no error here.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline const std::vector<uint8_t>& regular()
{
    // Read on the first call and kept until the process ends, so pointers into the bytes stay
    // valid for engines that use them.
    static const std::vector<uint8_t> bytes = readFile(regularPath());
    return bytes;
}

inline const std::vector<uint8_t>& bold()
{
    static const std::vector<uint8_t> bytes = readFile(boldPath());
    return bytes;
}

inline int32_t sizeOf(const std::vector<uint8_t>& bytes)
{
    return static_cast<int32_t>(bytes.size());
}

} // namespace testfonts
