#pragma once

#include <functional>
#include <string>
#include <vector>

// Modal message boxes shown by a desktop dialog program (zenity, then kdialog). Without a
// display or either program the box answers at once with the safe choice: Cancel, or No
// where there is no Cancel.
namespace Core {

enum class MessageButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class MessageIcon { kNone, kInformation, kWarning, kError, kQuestion };
enum class MessageAnswer { kOk, kCancel, kYes, kNo };

struct MessageBoxRequest {
    std::string title;
    std::string text; // shown as it stands, never as markup
    MessageButtons buttons = MessageButtons::kOk;
    MessageIcon icon = MessageIcon::kNone;
    // Button texts in button order (OK/Yes, then Cancel/No, then Cancel); missing or
    // empty ones keep the standard text.
    std::vector<std::string> labels;
};

MessageAnswer showMessageBox(const MessageBoxRequest& request);

// What the installed script (tests) answers; false when none is installed.
bool scriptedAnswer(const MessageBoxRequest& request, MessageAnswer& answer);

// The box's button texts in button order, and the answer of each.
std::vector<std::string> buttonLabels(const MessageBoxRequest& request);
MessageAnswer answerOfButton(MessageButtons buttons, std::size_t index) noexcept;

// The answer of a box nobody can see.
MessageAnswer headlessAnswer(MessageButtons buttons) noexcept;

// OK/Cancel box with the warning icon; the message is formatted printf-style (the
// caller's own format) and cut to 255 bytes. Answers whether OK was chosen.
bool askOkCancel(const char* title, const char* format, ...) __attribute__((format(printf, 2, 3)));

// While alive, every box is answered by the script instead of being shown (for tests).
using MessageBoxScript = std::function<MessageAnswer(const MessageBoxRequest&)>;

class ScopedMessageBoxScript {
public:
    explicit ScopedMessageBoxScript(MessageBoxScript script);
    ~ScopedMessageBoxScript();
    ScopedMessageBoxScript(const ScopedMessageBoxScript&) = delete;
    ScopedMessageBoxScript& operator=(const ScopedMessageBoxScript&) = delete;

private:
    MessageBoxScript previous_;
};

} // namespace Core
