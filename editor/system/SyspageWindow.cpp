/*
 * Draws the page with the preset folder, one optional dial, the version and credit lines and the
 * support button, and turns clicks on it into actions. The drawing code lays out the two folder
 * buttons, and the mouse code tests clicks against those same rectangles, so what is seen and what
 * reacts stay in step. A press sets a fade counter that each drawing lowers, while the periodic
 * display update keeps asking for redraws as long as a counter is above zero or the folder has
 * changed. The folder itself is not owned here: it is read through the effect whenever it is
 * needed, and the copy kept in the page serves only to notice a change.
 */
#include "editor/system/SyspageWindow.h"

#include "editor/pages/PageWindowHelpers.h"
#include "editor/presets/PresetInterface.h"
#include "editor/system/SupportFileWriter.h"

#include "core/StringFormat.h"
#include "velmo/controls/dialogs/FileSelector.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/FontDesc.h"
#include "velmo/input/Buttons.h"

#include <algorithm>
#include <vector>

namespace Velmo {

namespace {

constexpr const char* kEllipsis = "....";
constexpr double kSectionTop = 12.0 + 15.0;
constexpr double kLabelFontSize = 10.0;
constexpr double kPathFontSize = 10.0;
constexpr double kButtonFontSize = 10.0;
constexpr float kButtonRadius = 3.0f;
constexpr CColor kPathBoxColor{255, 255, 255, 25};
constexpr double kPathInset = 3.0;
constexpr double kLinesFromBottom = 45.0;
constexpr double kLineBand = 10.0;
constexpr double kLineStep = 8.0;
constexpr double kLinesFontSize = 9.0;
constexpr CRect kDialRect{0, 0, 165, 12};
// Below the path box (which ends 59 pixels down), where it overlaps nothing.
constexpr CPoint kDialPlace{5, 68};
constexpr CPoint kDialOffset{110, 0};

// Our own credit lines; the list ends with an empty one.
constexpr const char* kCreditLines[] = {
    "Filters, modulation and interface by the TZR Zentra XL team",
    "Thank you for making music with us",
    "",
};

// UTF-8 continuation bytes have the bit pattern 10xxxxxx. An e with an acute accent is C3 A9: A9
// masked with C0 gives 80, so only C3 counts as the start of a character.
bool isContinuationByte(char c) noexcept
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

// Binary search over the possible tails, so a long path needs few measurements. For "/a/bc" with
// room for six equally wide characters the tails start at 1, 2, 3 and 4: "....bc" fits, so high
// becomes 2; "..../bc" does not, so low becomes 2, and "....bc" is the answer.
std::string shortenToWidth(const std::string& text, double maxWidth,
                           const std::function<double(const std::string&)>& measure)
{
    if (measure(text) <= maxWidth)
        return text;
    // Where each character starts after the first one: the tails that may follow "....".
    std::vector<std::size_t> starts;
    // Starts at 1 because the whole text has already proved too wide.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!isContinuationByte(text[i]))
            starts.push_back(i);
    }
    // Shorter tails are never wider: find the longest tail that still fits.
    std::size_t low = 0;
    std::size_t high = starts.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (measure(kEllipsis + text.substr(starts[middle])) <= maxWidth)
            high = middle;
        else
            low = middle + 1;
    }
    // When no tail fits, low has run to the end of the list, which must not be used as an index.
    // An empty list ends here too.
    return low < starts.size() ? kEllipsis + text.substr(starts[low]) : std::string(kEllipsis);
}

CView* CSyspageWindow::CInfo::create()
{
    control = new CSyspageWindow(*this);
    return control;
}

CSyspageWindow::CSyspageWindow(const CInfo& record) : Velmo_AttachedWindow(record), effect_(record.effect)
{
    setWindowColor(kWindowColor);
    setTitleFontSize(kTitleFontSize);
    // Without the parameter dial_ stays null, so callers of dial() must allow for that.
    if (record.parameters.filterInertia) {
        Velmo_MiniDial::CInfo dial;
        dial.viewRect = kDialRect;
        dial.viewRect.offset(kDialPlace);
        dial.dialOffset = kDialOffset;
        dial.textColor = kColorPanel200;
        dial.parameter = record.parameters.filterInertia;
        dial.frame = record.frame;
        dial_ = addDial(dial);
    }
    Core::formatString(versionText_, "Version: %s - %s 64bit %s", ProductIdentity::kProductName,
                       SupportFileWriter::kProductVersion,
                       SupportFileWriter::hostInterfaceName(effect_));
    // A box 40 wide and 12 high whose lower edge lies 3 above the page's bottom. The font size of
    // its label is taken from this height.
    supportRect_ = CRect(size_.left + 3, size_.bottom - 15, size_.left + 3 + 40, size_.bottom - 15 + 12);
    layoutSection();
}

// shownFolder_ and the folder dialog are left out on purpose of the list: the copy starts with an
// empty shown folder, so its first display update while open marks it for drawing if a folder is
// set, and a dialog stays with the page that opened it.
CSyspageWindow::CSyspageWindow(const CSyspageWindow& other)
    : Velmo_AttachedWindow(other), effect_(other.effect_), openRect_(other.openRect_),
      changeRect_(other.changeRect_), openFade_(other.openFade_), changeFade_(other.changeFade_),
      dial_(counterpartDial(other, *this, other.dial_)), versionText_(other.versionText_),
      supportRect_(other.supportRect_)
{
}

// Defined here rather than in the header, where CFileSelector is only declared: destroying the
// unique_ptr needs the complete type.
CSyspageWindow::~CSyspageWindow() = default;

// Both rectangles hang on the right edge, each 75 wide with a gap of 5 between them. With the
// page's top at 0 they span 28 to 42.
void CSyspageWindow::layoutSection() noexcept
{
    const double top = size_.top + kSectionTop;
    openRect_ = CRect(size_.right - 160, top + 1, size_.right - 85, top + 15);
    changeRect_ = CRect(size_.right - 80, top + 1, size_.right - 5, top + 15);
}

int32_t CSyspageWindow::mouseDown(const CPoint& where, int32_t buttons)
{
    // Read before the base class sees the click, since a title click changes the state. Only a
    // page open both before and after was clicked on its contents.
    const bool wasOpen = isOpen();
    const int32_t answer = Velmo_AttachedWindow::mouseDown(where, buttons);
    if (answer != kMouseNotHandled)
        return answer; // a dial took it
    // A closed window shows only its title, and a title click has toggled it.
    if (!wasOpen || !isOpen())
        return kMouseHandled;
    // The double-click bit is masked out so that the second of two quick presses counts as a press
    // too. Any other extra bit makes the comparison fail.
    if ((buttons & ~kDoubleClick) == kLButton) {
        if (pointInsideInclusive(where, openRect_)) {
            openFade_ = kFadeStart;
            setDirty(true);
            openPresetFolderInExplorer();
            return kMouseHandledNoFollow;
        }
        if (pointInsideInclusive(where, changeRect_)) {
            changeFade_ = kFadeStart;
            setDirty(true);
            choosePresetFolder();
            return kMouseHandledNoFollow;
        }
    }
    if (pointInsideInclusive(where, supportRect_))
        SupportFileWriter::writeSupportFile(effect_, getFrame());
    return kMouseHandled;
}

bool CSyspageWindow::isKindOf(const char* name) const
{
    return classNameIs(name, "CSyspageWindow") || Velmo_AttachedWindow::isKindOf(name);
}

CView* CSyspageWindow::clone() const
{
    return new CSyspageWindow(*this);
}

const char* CSyspageWindow::className() const
{
    return "CSyspageWindow";
}

void CSyspageWindow::applyDisplayValues()
{
    // A closed page leaves shownFolder_ alone, so a folder changed meanwhile is still noticed at
    // the first update after opening.
    if (!isOpen())
        return;
    std::string folder = getPresetFolder(effect_);
    const bool moved = folder != shownFolder_;
    shownFolder_ = std::move(folder);
    if (moved || openFade_ > 0 || changeFade_ > 0)
        setDirty(true);
}

void CSyspageWindow::openPresetFolderInExplorer()
{
    const std::string folder = getPresetFolder(effect_);
    CPresetInterface* presets = presetListOf(effect_);
    // The preset list may still stand on another folder, so it is moved first; otherwise the wrong
    // folder would be shown.
    if (presets && presets->getFolder() != folder)
        presets->setFolder(folder.c_str());
    if (presets)
        presets->showFolder();
}

void CSyspageWindow::choosePresetFolder()
{
    // One dialog at a time: replacing the pointer below would destroy a dialog that is still open.
    if (folderDialog_ && folderDialog_->isOpen())
        return;
    folderDialog_ = std::make_unique<CFileSelector>(getFrame());
    folderDialog_->setStartFolder(getPresetFolder(effect_), true);
    // The callback captures this page, which is sound only because the page owns the dialog. An
    // empty result list leaves the folder as it was.
    folderDialog_->open(FileDialogMode::kFolder, [this](const std::vector<std::string>& results) {
        if (!results.empty())
            setPresetFolder(results.front().c_str());
    });
}

// The leading "::" picks the global function; without it the name would mean this method, which
// takes no effect.
void CSyspageWindow::setPresetFolder(const char* path)
{
    ::setPresetFolder(effect_, path);
    setDirty(true);
}

// `fade` is a reference to the page's own counter, so drawing advances the animation and its speed
// follows the number of redraws.
void CSyspageWindow::drawButton(CDrawContext* context, const CRect& rect, int32_t& fade, const char* label)
{
    context->setLineWidth(1.0);
    context->setFrameColor(kColorPanel200);
    if (fade > 0) {
        CColor fill = kColorPanel200;
        // Integer arithmetic with the product first: a fade of 30 gives alpha 180, 28 gives 168.
        // Dividing first would give 0 for everything below 30.
        fill.alpha = static_cast<uint8_t>(fade * 180 / kFadeStart);
        context->setFillColor(fill);
        context->drawRoundRect(rect, kButtonRadius, kDrawFilledAndStroked);
        // The display area redraws the page every few milliseconds: the highlight fades.
        fade = std::max(0, fade - kFadeStep);
    } else {
        context->drawRoundRect(rect, kButtonRadius, kDrawStroked);
    }
    context->setFont(standardFont(), kButtonFontSize, CFontDesc::kRegular);
    context->setFontColor(kColorPanel200);
    context->drawString(label, rect, true, kCenterText);
}

void CSyspageWindow::drawFolderSection(CDrawContext* context)
{
    CRect section = size_;
    section.top += kSectionTop;
    // Laid out again on each drawing, because size_ may have changed since the last one; the
    // label's right edge below depends on openRect_.
    layoutSection();

    context->setFont(standardFont(), kLabelFontSize, CFontDesc::kRegular);
    context->setFontColor(kColorPanel200);
    CRect label(section.left + 7, section.top + 1, openRect_.left - 5, section.top + 15);
    context->drawString("Preset Folder:", label, true, kLeftText);

    const CRect box(section.left + 5, section.top + 18, section.right - 5, section.top + 32);
    context->setFillColor(kPathBoxColor);
    context->drawRectangle(box, kDrawFilled);
    context->setFont(standardFont(), kPathFontSize, CFontDesc::kRegular);
    // Measured with the context's current font, so the font has to be set before this call.
    const std::string shown = shortenToWidth(getPresetFolder(effect_), box.width() - 2 * kPathInset,
                                             [context](const std::string& text) {
                                                 return static_cast<double>(context->getStringWidth(text.c_str()));
                                             });
    context->drawString(shown.c_str(), box, true, kCenterText);

    drawButton(context, openRect_, openFade_, "Open");
    drawButton(context, changeRect_, changeFade_, "Change");
}

void CSyspageWindow::drawLines(CDrawContext* context)
{
    const double top = size_.bottom - kLinesFromBottom;
    context->setLineWidth(0.5);
    context->setFrameColor(kColorPanel200);
    context->drawLine(CPoint(size_.left, top), CPoint(size_.right, top));
    context->setFont(standardFont(), kLinesFontSize, CFontDesc::kRegular);
    context->setFontColor(kColorPanel200);
    CRect band(size_.left, top, size_.right, top + kLineBand);
    context->drawString(versionText_.c_str(), band, true, kCenterText);
    for (const char* line : kCreditLines) {
        band.offset(0, kLineStep);
        if (*line)
            context->drawString(line, band, true, kCenterText);
    }
}

void CSyspageWindow::drawContents(CDrawContext* context)
{
    drawFolderSection(context);
    drawLines(context);
    drawDials(context);
    context->setFont(standardFont(), supportRect_.height() - 2, CFontDesc::kBold);
    context->setFontColor(kColorPanel200);
    context->drawString("Support", supportRect_, true, kCenterText);
}

} // namespace Velmo
