#pragma once

#include <cstdint>
#include <string>

// What the support file reports about the computer, the user and the running program.
namespace Core {

// The kernel as uname names it.
struct KernelInfo {
    std::string system;  // "Linux"
    std::string release; // "6.1.0-13-amd64"
    std::string version; // "#1 SMP PREEMPT_DYNAMIC Debian ..."
    std::string machine; // "x86_64"
};

// False (and out empty) when the kernel cannot be asked.
bool kernelInfo(KernelInfo& out);

// Installed memory in bytes; 0 when unknown.
uint64_t installedMemoryBytes();

// The account name of the effective user; empty when it has none.
std::string currentUserName();

// Root, or a member of the "sudo" or "wheel" group.
bool isAdministrator();

// The running program's file (/proc/self/exe); empty when it cannot be read.
std::string executablePath();

} // namespace Core
