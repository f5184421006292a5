#pragma once

#include "ProductIdentity.h"

#include <cstdint>
#include <string>

class CZentra;

// The support file: a plain-text report about the product, the computer and the host,
// written to the user's desktop as "zentraXL Support.txt" when the user asks for it on the
// system page, and the message boxes with labelled buttons that tell the user about it.
namespace Velmo {
class CFrame;
}

namespace SupportFileWriter {

inline constexpr const char* kProductVersion = ProductIdentity::kVersionText;
inline constexpr const char* kFileName = "zentraXL Support.txt";

// Writes the file (replacing an older one whole) and tells the user. Without a desktop
// folder nothing is written and nothing shown; a file that cannot be written is reported
// instead of the thanks, in the frame's sheet (standard error without a frame). Answers
// whether the file was written.
bool writeSupportFile(CZentra* effect, Velmo::CFrame* frame = nullptr);

// The settings block: version, preset folder, host interface.
std::string buildSettingsSection(CZentra* effect);
// The local time, the operating system, the kernel, the processor, the memory, the user
// and whether the user is an administrator.
std::string buildSystemSection();
// The host executable, its version (not available here) and the audio settings.
std::string buildHostSection(int32_t maxBlockSize, float sampleRate, const char* interfaceName);

// The account name of the user into `name`; answers whether the user is an administrator.
bool queryUserAndAdmin(std::string& name);
std::string hostExecutablePath();
// "VST2", "VST3", "RTAS", "AU", "AAX" by the host's interface kind; "" for none or others.
const char* hostInterfaceName(CZentra* effect);

// Style bits of showMessageBox.
inline constexpr int32_t kStopIcon = 0x10000;
inline constexpr int32_t kExclamationIcon = 0x20000;
inline constexpr int32_t kExclamationIcon2 = 0x40000;

// Up to three button labels separated by "|": one gives OK, two Yes and No, three Yes, No
// and Cancel. Answers 1 for Yes, 0 for No, otherwise 1 for OK and 2 for Cancel. The text
// is formatted with printf rules from the caller's own format.
int32_t showMessageBox(int32_t style, const char* labels, const char* title, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// The same without style bits.
int32_t showMessage(const char* labels, const char* title, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

} // namespace SupportFileWriter
