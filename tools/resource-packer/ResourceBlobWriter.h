#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds a "RESOURCE2" blob in memory. Entries keep the order they are added in; each is
// deflated when that makes it smaller and kept whole otherwise.
class ResourceBlobWriter {
public:
    // Throws std::runtime_error for a duplicate, empty or over-long name or an entry
    // beyond the format's limits.
    void add(const std::string& name, const std::vector<unsigned char>& bytes);

    std::vector<unsigned char> build() const;

private:
    struct Entry {
        std::string name;
        uint32_t size;
        uint32_t storedForm;
        std::vector<unsigned char> stored;
    };

    std::vector<Entry> entries_;
};
