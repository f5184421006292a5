#pragma once

#include <string>

namespace Dravo {

// String values under one product's key of the settings store ("Software\\maker\\product\\").
class CRegistrySettings {
public:
    // Sets and answers the key path.
    const std::string& setKey(const char* maker, const char* product);
    const std::string& keyPath() const noexcept { return keyPath_; }

    // Stores value; an empty value writes nothing and answers false.
    bool write(const char* valueName, const char* value) const;

    // out = the stored value (current user first, then the machine-wide store, copied up
    // when found there); when neither holds it, out = defaultValue, which is then stored
    // when not empty, and false is answered.
    bool read(const char* valueName, std::string& out, const char* defaultValue) const;

private:
    std::string keyPath_;
};

} // namespace Dravo
