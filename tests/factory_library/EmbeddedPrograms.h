#pragma once

#include "orvek/ResourceStore.h"

#include <string>
#include <vector>

namespace factorytest {

// The main resource blob as the effect embeds it, open for the fixture's life.
class EmbeddedPrograms {
public:
    EmbeddedPrograms();
    ~EmbeddedPrograms();
    EmbeddedPrograms(const EmbeddedPrograms&) = delete;
    EmbeddedPrograms& operator=(const EmbeddedPrograms&) = delete;

    // Names of every entry under "presets/", in directory order.
    std::vector<std::string> presetEntries() const;

    // The bytes of one entry; empty when it is missing.
    std::vector<unsigned char> entry(const std::string& name);

private:
    ResourceStore store_;
};

} // namespace factorytest
