#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace statetest {

using Bytes = std::vector<unsigned char>;

// A case description as a test name: every character but letters and digits becomes "_".
std::string testNameOf(const char* description);

Bytes bytesOf(const std::string& text);
Bytes joined(std::initializer_list<Bytes> parts);
Bytes readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const Bytes& bytes);

uint32_t le32(const Bytes& bytes, std::size_t at);
void putLE32(Bytes& bytes, std::size_t at, uint32_t value);
uint32_t be32(const Bytes& bytes, std::size_t at);
void putBE32(Bytes& bytes, std::size_t at, uint32_t value);

Bytes deflate(const Bytes& bytes);
Bytes inflate(const Bytes& bytes, std::size_t size);

// One "KCnk" sub-chunk as the state container lays it out.
Bytes subChunk(const std::string& name, const Bytes& data, uint32_t headerSize = 40,
               uint32_t version = 4096);

// A state container blob over a raw sub-chunk sequence, so that tests can forge payloads.
Bytes containerBlob(const std::string& id, const Bytes& sequence, bool compressed);

} // namespace statetest
