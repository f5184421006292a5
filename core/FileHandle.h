#pragma once

#include <cstdio>
#include <memory>

namespace Core {

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

// An open C stream closed on scope exit.
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

} // namespace Core
