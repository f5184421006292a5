/*
 * Picks the subcommand named by the first argument and hands it the remaining arguments; its
 * return value becomes the process's exit code. Standard exceptions that escape a subcommand are
 * caught here and reported as a failure.
 */
#include "tools/zentra-host/Commands.h"

#include <cstdio>
#include <exception>

namespace {

// The limits and defaults described here are plain text, separate from the code that applies them.
// A change to the 5-second progress threshold or to the rate range in the render command must be
// repeated by hand.
constexpr const char* kUsage =
    "usage: zentra-host info PLUGIN.so [--rate R] [--block N]\n"
    "       zentra-host render PLUGIN.so IN.wav OUT.wav [--block N] [--rate R]\n"
    "                          [--set NAME=VALUE ...] [--set-plain NAME=VALUE ...]\n"
    "                          [--fxp FILE] [--save-fxp FILE] [--align] [--quiet]\n"
    "       zentra-host edit PLUGIN.so [--seconds N] [--screenshot FILE.png]\n"
    "                        [--set NAME=VALUE ...] [--set-plain NAME=VALUE ...] [--fxp FILE]\n"
    "--set takes a parameter's name or index and a normalised value from 0 to 1.\n"
    "--set-plain takes a value as the parameter's display shows it (\"1000\" or \"1k\" for\n"
    "1000 Hz); the display must be numeric at both ends of the range and hold the value.\n"
    "Without --rate the input file's rate is used; it must lie from 1000 to 768000.\n"
    "render prints one line on success (frames, rate, duration, latency, peaks in dBFS,\n"
    "real-time factor) and, on a terminal, a progress bar for inputs over 5 seconds;\n"
    "--quiet prints neither. --align drops the plug-in's latency from the start of the\n"
    "output and renders the tail, so the output lines up with the input.\n"
    "info with --rate or --block runs the plug-in at them and shows its latency there.\n";

} // namespace

int main(int argc, char** argv)
{
    using namespace ZentraHost;
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    const std::string command = argv[1];
    // Leaves out the program's name and the command; with argc 2 both pointers are equal and the
    // list is empty.
    const std::vector<std::string> args(argv + 2, argv + argc);
    try {
        if (command == "info")
            return runInfo(args);
        if (command == "render")
            return runRender(args);
        if (command == "edit")
            return runEdit(args);
        if (command == "--help" || command == "-h" || command == "help") {
            // Help that was asked for goes to standard output with success, whereas usage shown
            // after a mistake goes to standard error.
            std::fputs(kUsage, stdout);
            return kExitOk;
        }
    } catch (const std::exception& e) {
        printError(e.what());
        return kExitFailure;
    }
    // Reached when no command matched, since every branch above returns.
    printError("unknown command '" + command + "'");
    std::fputs(kUsage, stderr);
    return kExitUsage;
}
