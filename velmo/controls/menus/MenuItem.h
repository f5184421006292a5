#pragma once

#include "velmo/views/BaseObject.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Velmo {

class CBitmap;
class COptionMenu;

// Entry flags.
enum CMenuItemFlags : int32_t {
    kEntryDisabled = 0x1,  // greyed, cannot be chosen
    kEntryHeading = 0x2,   // normal text, cannot be chosen
    kEntryChecked = 0x4,   // a check mark where the menu shows them
    kEntrySeparator = 0x8, // a line; its title is empty
};

// One entry of an option menu: a title (a copy of the text given, or none), an optional
// sub-menu and icon (both retained), a key text that is only stored, and its flags.
class CMenuItem : public CBaseObject {
public:
    explicit CMenuItem(const char* title = nullptr, int32_t flags = 0);
    ~CMenuItem() override;
    CMenuItem(const CMenuItem&) = delete;
    CMenuItem& operator=(const CMenuItem&) = delete;

    virtual void setTitle(const char* title);
    virtual void setSubmenu(COptionMenu* submenu);
    virtual void setKey(const char* key, int32_t modifiers = 0);
    virtual void setEnabled(bool enabled);
    virtual void setChecked(bool checked);
    virtual void setHeading(bool heading);
    virtual void setSeparator(bool separator);
    virtual void setIcon(CBitmap* icon);

    // Null when the entry has no title.
    const char* getTitle() const noexcept { return title_ ? title_->c_str() : nullptr; }
    const char* getKey() const noexcept { return key_ ? key_->c_str() : nullptr; }
    int32_t getKeyModifiers() const noexcept { return keyModifiers_; }
    COptionMenu* getSubmenu() const noexcept { return submenu_.get(); }
    CBitmap* getIcon() const noexcept { return icon_.get(); }
    int32_t getFlags() const noexcept { return flags_; }
    bool isEnabled() const noexcept { return (flags_ & kEntryDisabled) == 0; }
    bool isChecked() const noexcept { return (flags_ & kEntryChecked) != 0; }
    bool isHeading() const noexcept { return (flags_ & kEntryHeading) != 0; }
    bool isSeparator() const noexcept { return (flags_ & kEntrySeparator) != 0; }

private:
    void setFlag(int32_t flag, bool on) noexcept { flags_ = on ? (flags_ | flag) : (flags_ & ~flag); }

    std::optional<std::string> title_;
    std::optional<std::string> key_;
    // The sub-menu goes before the icon.
    Retained<CBitmap> icon_;
    Retained<COptionMenu> submenu_;
    int32_t flags_ = 0;
    int32_t keyModifiers_ = 0;
};

} // namespace Velmo
