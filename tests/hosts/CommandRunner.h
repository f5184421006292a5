/*
 * Runs a program through the shell and collects its exit code and both output streams by way of
 * files. runProgram builds one quoted command line, and slurp reads the files back.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hosttest {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string quoted(const std::string& text)
{
    std::string result(1, '\'');
    for (char c : text) {
        // A single quote cannot appear inside single quotes, so it closes them, adds an escaped
        // one and reopens: it's becomes 'it'\''s'.
        if (c == '\'')
            result.append("'\\''");
        else
            result.push_back(c);
    }
    result.push_back('\'');
    return result;
}

inline std::string slurp(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs a program through the shell, which also reports its exit code into a file;
// its output goes to files named after base.
inline RunResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& base,
                            const std::string& prefix = "")
{
    // The prefix goes in unquoted and must bring its own trailing space.
    std::string command = prefix;
    command.append(quoted(program));
    for (const std::string& arg : args)
        command.append(" ").append(quoted(arg));
    command.append(" >").append(quoted(base + ".out"));
    command.append(" 2>").append(quoted(base + ".err"));
    command.append("; echo $? >").append(quoted(base + ".rc"));
    // This is the status of the closing echo, so a program that fails does not trip it.
    EXPECT_EQ(std::system(command.c_str()), 0);
    RunResult result;
    result.exitCode = std::atoi(slurp(base + ".rc").c_str());
    result.out = slurp(base + ".out");
    result.err = slurp(base + ".err");
    return result;
}

} // namespace hosttest
