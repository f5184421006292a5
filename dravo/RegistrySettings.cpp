#include "dravo/RegistrySettings.h"

#include "core/Registry.h"
#include "core/StringFormat.h"

namespace Dravo {

const std::string& CRegistrySettings::setKey(const char* maker, const char* product)
{
    Core::formatString(keyPath_, "Software\\%s\\%s\\", maker ? maker : "", product ? product : "");
    return keyPath_;
}

bool CRegistrySettings::write(const char* valueName, const char* value) const
{
    return Core::writeRegistryString(keyPath_.c_str(), valueName, value);
}

bool CRegistrySettings::read(const char* valueName, std::string& out, const char* defaultValue) const
{
    return Core::readRegistryString(keyPath_.c_str(), valueName, out, defaultValue);
}

} // namespace Dravo
