#pragma once

#include <cstddef>
#include <string>

// String values under key paths ("Software\\MORVALENT\\zentraXL\\") in two settings hives:
// the current user's (read and written) and the local machine's (read only). Key paths
// and value names compare case-insensitively; a trailing backslash does not matter.
namespace Core {

// $XDG_CONFIG_HOME (or ~/.config) + "/Morvalent/settings.ini"; empty without a home.
std::string currentUserSettingsPath();
// $ZX_SYSTEM_CONFIG_DIR (or /etc/xdg) + "/Morvalent/settings.ini".
std::string localMachineSettingsPath();

// Stores value in the current user's hive. An empty value is not written (false). A hive
// that exists but cannot be read is never written over (false).
bool writeRegistryString(const char* keyPath, const char* valueName, const char* value);

// out = the value from the current user's hive, else from the local machine's (a
// non-empty value found only there is copied to the current user's hive); answers true.
// Found nowhere: out = defaultValue (or ""), a non-empty default is stored in the current
// user's hive, and false is answered. The value is read whole.
bool readRegistryString(const char* keyPath, const char* valueName, std::string& out, const char* defaultValue);

// The same into a caller's buffer of outSize bytes, cut to fit and terminated.
bool readRegistryString(const char* keyPath, const char* valueName, char* out, std::size_t outSize,
                        const char* defaultValue);

} // namespace Core
