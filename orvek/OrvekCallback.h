#pragma once

#include <cstddef>
#include <cstdint>

namespace Orvek {

// Host interface types as getInterfaceType answers them.
enum HostInterfaceType : int32_t {
    kHostInterfaceNone = 0,
    kHostInterfaceVst2 = 1,
    kHostInterfaceVst3 = 2,
    kHostInterfaceRtas = 3,
    kHostInterfaceAu = 4,
    kHostInterfaceAax = 5,
    kHostInterfaceOrvek = 6,
};

// What an instance may ask of its host. A host adapter implements it; every operation
// has a harmless default so an implementer overrides only what its host supports.
// Declared in the maker's slot order (no binary-compatibility promise). There is no
// virtual destructor: the instance never owns its host.
class OrvekCallback {
public:
    virtual void reservedSlot0() {}
    virtual void hostIdle() {}
    virtual int32_t reservedSlot2(int32_t) { return 0; }
    // Text into a buffer of `capacity` bytes; answers whether the host gave one.
    virtual int32_t getHostVendorString(char* /*text*/, std::size_t /*capacity*/) { return 0; }
    virtual int32_t getHostProductString(char* /*text*/, std::size_t /*capacity*/) { return 0; }
    virtual int32_t getHostVendorVersion() { return -1; }
    virtual int32_t updateDisplay() { return 0; }
    virtual int32_t ioChanged() { return 0; }
    virtual int32_t setNumInputs(int32_t /*pairs*/) { return 0; }
    virtual int32_t setNumOutputs(int32_t /*pairs*/) { return 0; }
    virtual int32_t setLatency(int32_t /*samples*/) { return 0; }
    virtual int32_t beginEdit(int32_t /*hostIndex*/) { return 0; }
    virtual int32_t endEdit(int32_t /*hostIndex*/) { return 0; }
    virtual void automate(int32_t /*hostIndex*/, float /*normalized*/) {}
    virtual double getTempo() { return 10.0; }
    virtual int32_t getInterfaceType() { return kHostInterfaceNone; }
    virtual void updateDisplayAndIO(int32_t) {}

protected:
    OrvekCallback() = default;
    OrvekCallback(const OrvekCallback&) = default;
    OrvekCallback& operator=(const OrvekCallback&) = default;
    ~OrvekCallback() = default;
};

} // namespace Orvek
