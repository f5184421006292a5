/*
 * Collects facts about the plug-in, the machine and the host into a text file on the user's
 * desktop, and shows message boxes with custom button labels. Three section builders each return
 * finished text, drawing on /etc/os-release, /proc/cpuinfo and the Core helpers; writeSupportFile
 * joins them into one file and reports the result in a sheet. The message functions and that sheet
 * share requestFor, which turns style bits and a "|" separated label text into a request. Facts
 * that cannot be found mostly become empty text, so a report is still produced.
 */
#include "editor/system/SupportFileWriter.h"

#include "editor/presets/PresetInterface.h"

#include "core/MessageBox.h"
#include "core/ReplaceFile.h"
#include "core/StringFormat.h"
#include "core/StringHelpers.h"
#include "core/SystemInfo.h"
#include "core/UserFolders.h"
#include "effect/CZentra.h"
#include "orvek/OrvekCallback.h"
#include "velmo/controls/dialogs/MessageSheet.h"

#include <cstdarg>
#include <ctime>
#include <fstream>
#include <string_view>

namespace SupportFileWriter {
namespace {

constexpr std::size_t kMaxPathBytes = 4095;
constexpr std::size_t kMaxLineBytes = 4096;
// This limits both readers, osReleaseValue as well as firstProcessor; skipped lines count towards
// it too.
constexpr int kMaxCpuInfoLines = 256;

// The value of `key` in a "KEY=value" file such as /etc/os-release, quotes removed.
std::string osReleaseValue(const char* path, std::string_view key)
{
    std::ifstream file(path);
    std::string line;
    for (int n = 0; n < kMaxCpuInfoLines && std::getline(file, line); ++n) {
        // The "=" must follow the key directly, so a search for "VERSION" passes over
        // "VERSION_ID=12". The length test comes before line[key.size()] is looked at.
        if (line.size() > kMaxLineBytes || line.compare(0, key.size(), key) != 0 || line.size() <= key.size() ||
            line[key.size()] != '=')
            continue;
        std::string value = line.substr(key.size() + 1);
        // PRETTY_NAME="Some Linux" leaves 12 characters with the quotes, and substr(1, 10) gives
        // Some Linux. The quotes must match, and the size test keeps a lone quote from counting as
        // both ends of a pair.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

// Everything is kept as the text found in /proc/cpuinfo; a field stays empty when its line is
// absent.
struct Processor {
    std::string model;
    std::string family;
    std::string modelNumber;
    std::string stepping;
    std::string vendor;
};

// The first processor's "name : value" lines of /proc/cpuinfo.
Processor firstProcessor()
{
    Processor cpu;
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    // A blank line ends the first processor's block, so the loop stops there and later processors
    // cannot overwrite its values.
    for (int n = 0; n < kMaxCpuInfoLines && std::getline(file, line) && !line.empty(); ++n) {
        const auto colon = line.find(':');
        if (colon == std::string::npos || line.size() > kMaxLineBytes)
            continue;
        std::string name = line.substr(0, colon);
        // Names are padded with tabs before the colon; without this trimming the exact comparisons
        // below would fail.
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.pop_back();
        // The value starts after the colon and one space: in "model name\t: X" the colon is at 11
        // and the value at 13. A line that ends with its colon would put the start past the end,
        // where substr throws, so it gives an empty value.
        const std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
        if (name == "model name")
            cpu.model = value;
        else if (name == "cpu family")
            cpu.family = value;
        else if (name == "model")
            cpu.modelNumber = value;
        else if (name == "stepping")
            cpu.stepping = value;
        else if (name == "vendor_id")
            cpu.vendor = value;
    }
    return cpu;
}

// "x86_64" and "aarch64" give "64", "i386" to "i686" give "32", and names such as "armv7l" give an
// empty text.
const char* bitsOf(const std::string& machine) noexcept
{
    if (machine.find("64") != std::string::npos)
        return "64";
    if (machine.size() == 4 && machine[0] == 'i' && machine.compare(2, 2, "86") == 0)
        return "32";
    return "";
}

Core::MessageButtons buttonsFor(std::size_t labelCount) noexcept
{
    switch (labelCount) {
    case 2: return Core::MessageButtons::kYesNo;
    case 3: return Core::MessageButtons::kYesNoCancel;
    default: return Core::MessageButtons::kOk;
    }
}

// The number of labels chooses the buttons: "Yes|No" gives two labels and kYesNo. Null labels
// still give one empty label, hence an OK box, and whatever follows a third "|" is dropped.
Core::MessageBoxRequest requestFor(int32_t style, const char* labels, const char* title, const std::string& text)
{
    Core::MessageBoxRequest request;
    request.title = title ? title : "";
    request.text = text;
    std::string rest = labels ? labels : "";
    while (request.labels.size() < 3) {
        const auto bar = rest.find('|');
        request.labels.push_back(rest.substr(0, bar));
        if (bar == std::string::npos)
            break;
        rest.erase(0, bar + 1);
    }
    request.buttons = buttonsFor(request.labels.size());
    // The stop icon wins when both kinds of bit are set; with neither, the request keeps its
    // default icon.
    if (style & kStopIcon)
        request.icon = Core::MessageIcon::kError;
    else if (style & (kExclamationIcon | kExclamationIcon2))
        request.icon = Core::MessageIcon::kWarning;
    return request;
}

// Yes and OK answer 1, No answers 0 and Cancel answers 2, so a caller must not treat the result as
// a plain true or false.
int32_t showFormatted(int32_t style, const char* labels, const char* title, const std::string& text)
{
    switch (Core::showMessageBox(requestFor(style, labels, title, text))) {
    case Core::MessageAnswer::kYes: return 1;
    case Core::MessageAnswer::kNo: return 0;
    case Core::MessageAnswer::kOk: return 1;
    case Core::MessageAnswer::kCancel: return 2;
    }
    return 2;
}

} // namespace

int32_t showMessageBox(int32_t style, const char* labels, const char* title, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string text = format ? Core::formatStringV(format, arguments) : std::string();
    // The text is already a string of its own here, so the argument list can be closed before the
    // box is shown. A null format gives an empty text.
    va_end(arguments);
    return showFormatted(style, labels, title, text);
}

int32_t showMessage(const char* labels, const char* title, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string text = format ? Core::formatStringV(format, arguments) : std::string();
    va_end(arguments);
    return showFormatted(0, labels, title, text);
}

const char* hostInterfaceName(CZentra* effect)
{
    Orvek::OrvekCallback* host = effect ? effect->host() : nullptr;
    // Without an effect or a host the type is kHostInterfaceNone, which ends in the empty default;
    // buildHostSection prints that as "unknown".
    switch (host ? host->getInterfaceType() : Orvek::kHostInterfaceNone) {
    case Orvek::kHostInterfaceVst2: return "VST2";
    case Orvek::kHostInterfaceVst3: return "VST3";
    case Orvek::kHostInterfaceRtas: return "RTAS";
    case Orvek::kHostInterfaceAu: return "AU";
    case Orvek::kHostInterfaceAax: return "AAX";
    default: return "";
    }
}

// A plug-in runs inside its host's process, so the running executable is the host's.
std::string hostExecutablePath()
{
    return Core::executablePath();
}

bool queryUserAndAdmin(std::string& name)
{
    name = Core::currentUserName();
    return Core::isAdministrator();
}

// Asking for the folder has a side effect: getPresetFolder stores its answer in the editor's
// preset list when none was stored yet. A null effect is allowed and gives the setting or the
// default folder.
std::string buildSettingsSection(CZentra* effect)
{
    std::string text = "-\n- Zentra Settings\n-\n\n";
    Core::appendFormat(text, "version: %s\n", kProductVersion);
    Core::appendFormat(text, "content root: %s\n", getPresetFolder(effect).c_str());
    Core::appendFormat(text, "hosted plugin type: %s\n", hostInterfaceName(effect));
    text += "\n";
    return text;
}

std::string buildSystemSection()
{
    std::string text;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the local struct instead of a buffer shared with other threads. tm_year
    // counts from 1900 and tm_mon from 0, hence the additions; when the conversion fails the time
    // line is left out.
    if (localtime_r(&now, &local)) {
        Core::appendFormat(text, "%04d-%02d-%02d %02d:%02d:%02d\n\n", local.tm_year + 1900, local.tm_mon + 1,
                           local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    }
    text += "-\n- System\n-\n\n";
    const std::string system = osReleaseValue("/etc/os-release", "PRETTY_NAME");
    text += system.empty() ? std::string("\n") : system + "\n";
    Core::KernelInfo kernel;
    if (Core::kernelInfo(kernel)) {
        Core::appendFormat(text, "\nKernel %s %s\n%s\n\n", kernel.system.c_str(), kernel.release.c_str(),
                           kernel.version.c_str());
        Core::appendFormat(text, "System type: %s-bit Operating System\n", bitsOf(kernel.machine));
    }
    text += "\n";
    const Processor cpu = firstProcessor();
    Core::appendFormat(text, "Processor  : %s\n", cpu.model.c_str());
    Core::appendFormat(text, "Identifier : Family %s Model %s Stepping %s\n", cpu.family.c_str(),
                       cpu.modelNumber.c_str(), cpu.stepping.c_str());
    Core::appendFormat(text, "Vendor     : %s\n\n", cpu.vendor.c_str());
    // The division is by 2^30 and in double, so 17179869184 bytes print as 16.00 and fractions are
    // kept.
    Core::appendFormat(text, "Installed memory (RAM): %.2f GB\n",
                       static_cast<double>(Core::installedMemoryBytes()) / (1024.0 * 1024.0 * 1024.0));
    std::string user;
    const bool admin = queryUserAndAdmin(user);
    Core::appendFormat(text, "\nUser       : %s\n", user.c_str());
    Core::appendFormat(text, "Admin      : %s\n", admin ? "yes" : "no");
    return text;
}

std::string buildHostSection(int32_t maxBlockSize, float sampleRate, const char* interfaceName)
{
    std::string text = "\n-\n- Host\n-\n\n";
    Core::appendFormat(text, "Executable : %s\n\n", hostExecutablePath().c_str());
    // Linux programs carry no version resource.
    text += "VERSIONINFO\nnot available!\n\n";
    Core::appendFormat(text, "MaxBufSize : %i\nSamplerate : %.0f\nInterface  : %s\n\n", maxBlockSize,
                       static_cast<double>(sampleRate), interfaceName && *interfaceName ? interfaceName : "unknown");
    return text;
}

bool writeSupportFile(CZentra* effect, Velmo::CFrame* frame)
{
    // Without a desktop folder the answer is false and no sheet is shown; a failed write also
    // answers false but does tell the user.
    const std::string desktop = Core::specialFolder(Core::kDesktopFolder);
    if (desktop.empty())
        return false;
    const std::string system = buildSystemSection();
    const std::string host = buildHostSection(effect ? effect->getBlockSize() : 0,
                                              effect ? effect->getSampleRate() : 0.0f, hostInterfaceName(effect));
    const std::string settings = buildSettingsSection(effect);
    const std::string path = desktop + "/" + kFileName;
    // An overlong path counts as a failed write without replaceFile being called. Inside, the
    // first writeAll that fails skips the rest and its false is handed to replaceFile. The file's
    // order is settings, system, host.
    const bool written = path.size() <= kMaxPathBytes && Core::replaceFile(path.c_str(), [&](std::FILE* file) {
        return Core::writeAll(file, settings.data(), settings.size()) &&
               Core::writeAll(file, system.data(), system.size()) && Core::writeAll(file, host.data(), host.size());
    });
    std::string text;
    if (written)
        text = "A support file (zentraXL Support.txt) has been created on your desktop.\n";
    else
        Core::formatString(text, "The support file (zentraXL Support.txt) could not be written to your desktop.\n(%s)",
                           path.c_str());
    // The single label makes this a one-button sheet, so no answer callback is passed; the return
    // value speaks of the file, not of the user's reply.
    Velmo::askInFrame(frame, requestFor(written ? 0 : kStopIcon, written ? "Thank you" : "OK", "Support Request", text),
                      nullptr);
    return written;
}

} // namespace SupportFileWriter
