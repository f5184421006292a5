#pragma once

#include "orvek/PluginEditor.h"

#include <cstdint>

namespace Velmo {

// What keyDown and keyUp receive everywhere in the toolkit: the framework's editor key
// (character 0 for every key the frame window delivers, virtualKey one of the codes
// below, modifier KeyModifier bits).
using KeyRecord = Orvek::EditorKey;

enum KeyModifier : uint8_t {
    kModifierShift = 0x01,
    kModifierAlt = 0x02,
    kModifierControl = 0x08,
};

// The toolkit's key codes; every other key is 0. Codes 8 and 19 are never produced.
enum VirtualKey : uint8_t {
    kKeyNone = 0,
    kKeyBack = 1,
    kKeyTab = 2,
    kKeyClear = 3,
    kKeyReturn = 4,
    kKeyPause = 5,
    kKeyEscape = 6,
    kKeySpace = 7,
    kKeyEnd = 9,
    kKeyHome = 10,
    kKeyLeft = 11,
    kKeyUp = 12,
    kKeyRight = 13,
    kKeyDown = 14,
    kKeyPageUp = 15,
    kKeyPageDown = 16,
    kKeySelect = 17,
    kKeyPrint = 18,
    kKeySnapshot = 20,
    kKeyInsert = 21,
    kKeyDelete = 22,
    kKeyHelp = 23,
    kKeyNumpad0 = 24, // to kKeyNumpad0 + 9
    kKeyMultiply = 34,
    kKeyAdd = 35,
    kKeySeparator = 36,
    kKeySubtract = 37,
    kKeyDecimal = 38,
    kKeyDivide = 39,
    kKeyF1 = 40, // to kKeyF1 + 11
    kKeyNumLock = 52,
    kKeyScroll = 53,
    kKeyShift = 54,
    kKeyControl = 55,
    kKeyAlt = 56,
    kKeyDigit9 = 57,
};

} // namespace Velmo
