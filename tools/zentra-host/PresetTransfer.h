#pragma once

#include "tools/zentra-host/FxpFile.h"
#include "tools/zentra-host/PluginLoader.h"

#include <string>

namespace ZentraHost {

// Hands a program to the plug-in: an opaque chunk through effSetChunk (after
// effBeginLoadProgram), a parameter list through setParameter. False with error set when
// the program is for another plug-in or the plug-in refuses it.
bool applyProgram(LoadedPlugin& plugin, const FxpProgram& program, std::string& error);

// The plug-in's current program as an opaque chunk.
bool captureProgram(LoadedPlugin& plugin, FxpProgram& program, std::string& error);

} // namespace ZentraHost
