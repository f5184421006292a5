#pragma once

#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace coretest {

// Sets an environment variable for the object's life.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A folder that is the whole PATH, holding scripts that log their arguments (one a line)
// to <name>.log, print `output` and exit with `exitCode`.
class FakePrograms {
public:
    FakePrograms() : path_("PATH", dir_.str().c_str()) {}

    void add(const std::string& name, int exitCode, const std::string& output = {})
    {
        const auto script = dir_.path() / name;
        std::ofstream(script) << "#!/bin/sh\n"
                              << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << logPath(name).string()
                              << ".part'\n"
                              << "/bin/mv '" << logPath(name).string() << ".part' '" << logPath(name).string() << "'\n"
                              << "printf '%s' '" << output << "'\n"
                              << "exit " << exitCode << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    // The logged arguments; empty until the program has run.
    std::vector<std::string> arguments(const std::string& name) const
    {
        std::ifstream file(logPath(name));
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    bool ran(const std::string& name) const { return std::filesystem::exists(logPath(name)); }

private:
    std::filesystem::path logPath(const std::string& name) const { return dir_.path() / (name + ".log"); }

    zxtest::TempDir dir_;
    ScopedEnv path_;
};

} // namespace coretest
