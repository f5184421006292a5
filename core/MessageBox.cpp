/*
 * Puts a question to the user and turns the reply into a MessageAnswer. showMessageBox tries an
 * installed script first, then zenity, then kdialog, and falls back to headlessAnswer when there
 * is no display or neither program. askZenity and askKdialog block in runProcess until the dialog
 * closes, and use the same fallback when the program could not run. buttonTexts fixes the order of
 * the button texts, which both of them and buttonLabels rely on. The script sits in one
 * process-wide slot behind a mutex.
 */
#include "core/MessageBox.h"

#include "core/ChildProcess.h"
#include "core/Environment.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace Core {
namespace {

constexpr std::size_t kAskBufferSize = 256;

struct ScriptSlot {
    std::mutex mutex;
    MessageBoxScript script;
};

ScriptSlot& scriptSlot()
{
    static ScriptSlot slot;
    return slot;
}

MessageBoxScript currentScript()
{
    auto& slot = scriptSlot();
    std::lock_guard<std::mutex> guard(slot.mutex);
    // Copied under the lock and called outside it, so a script may itself show a box or install
    // another script without a deadlock.
    return slot.script;
}

std::string labelOr(const MessageBoxRequest& request, std::size_t index, const char* standard)
{
    if (index < request.labels.size() && !request.labels[index].empty())
        return request.labels[index];
    return standard;
}

// Texts of the buttons a box has; a button it lacks stays empty, which is how buttonLabels tells
// how many there are.
struct ButtonTexts {
    std::string first;  // OK or Yes
    std::string second; // Cancel or No
    std::string third;  // Cancel of Yes/No/Cancel
};

ButtonTexts buttonTexts(const MessageBoxRequest& request)
{
    switch (request.buttons) {
    case MessageButtons::kOk: return {labelOr(request, 0, "OK"), {}, {}};
    case MessageButtons::kOkCancel: return {labelOr(request, 0, "OK"), labelOr(request, 1, "Cancel"), {}};
    case MessageButtons::kYesNo: return {labelOr(request, 0, "Yes"), labelOr(request, 1, "No"), {}};
    case MessageButtons::kYesNoCancel:
        return {labelOr(request, 0, "Yes"), labelOr(request, 1, "No"), labelOr(request, 2, "Cancel")};
    }
    return {};
}

const char* iconName(MessageIcon icon) noexcept
{
    switch (icon) {
    case MessageIcon::kWarning: return "dialog-warning";
    case MessageIcon::kError: return "dialog-error";
    case MessageIcon::kQuestion: return "dialog-question";
    default: return "dialog-information";
    }
}

std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

MessageAnswer askZenity(const MessageBoxRequest& request)
{
    const ButtonTexts texts = buttonTexts(request);
    // Each element reaches the program as one argument without a shell, so quotes and spaces in
    // title or text need no escaping.
    std::vector<std::string> arguments{"zenity"};
    if (request.buttons == MessageButtons::kOk) {
        arguments.push_back(request.icon == MessageIcon::kError     ? "--error"
                            : request.icon == MessageIcon::kWarning ? "--warning"
                                                                    : "--info");
    } else {
        arguments.push_back("--question");
        arguments.push_back(std::string("--icon-name=") + iconName(request.icon));
    }
    arguments.push_back("--title=" + request.title);
    arguments.push_back("--text=" + request.text);
    arguments.push_back("--no-markup");
    arguments.push_back("--ok-label=" + texts.first);
    const bool threeButtons = request.buttons == MessageButtons::kYesNoCancel;
    // With three buttons the cancel slot carries the third text and No becomes the extra button,
    // because zenity's question has just two standard buttons.
    if (request.buttons != MessageButtons::kOk)
        arguments.push_back("--cancel-label=" + (threeButtons ? texts.third : texts.second));
    if (threeButtons)
        arguments.push_back("--extra-button=" + texts.second);

    const ProcessResult result = runProcess(arguments);
    // zenity exits with 0 for the OK button and with 1 for cancel, a closed window or an extra
    // button. A higher code, or -1 for a child killed by a signal, counts as no answer.
    if (!result.started || result.exitCode < 0 || result.exitCode > 1)
        return headlessAnswer(request.buttons);
    switch (request.buttons) {
    case MessageButtons::kOk: return MessageAnswer::kOk;
    case MessageButtons::kOkCancel: return result.exitCode == 0 ? MessageAnswer::kOk : MessageAnswer::kCancel;
    case MessageButtons::kYesNo: return result.exitCode == 0 ? MessageAnswer::kYes : MessageAnswer::kNo;
    case MessageButtons::kYesNoCancel:
        if (result.exitCode == 0)
            return MessageAnswer::kYes;
        // Exit code 1 covers both No and Cancel. An extra button prints its label on standard
        // output, with a newline that has to go before the comparison; closing the window prints
        // no label and gives Cancel.
        return trimmed(result.output) == texts.second ? MessageAnswer::kNo : MessageAnswer::kCancel;
    }
    return headlessAnswer(request.buttons);
}

MessageAnswer askKdialog(const MessageBoxRequest& request)
{
    const ButtonTexts texts = buttonTexts(request);
    const bool warning = request.icon == MessageIcon::kWarning || request.icon == MessageIcon::kError;
    std::vector<std::string> arguments{"kdialog", "--title", request.title};
    switch (request.buttons) {
    case MessageButtons::kOk:
        arguments.insert(arguments.end(), {request.icon == MessageIcon::kError     ? "--error"
                                           : request.icon == MessageIcon::kWarning ? "--sorry"
                                                                                   : "--msgbox",
                                           request.text});
        break;
    case MessageButtons::kOkCancel:
        arguments.insert(arguments.end(), {"--warningcontinuecancel", request.text, "--continue-label", texts.first,
                                           "--cancel-label", texts.second});
        break;
    case MessageButtons::kYesNo:
        arguments.insert(arguments.end(), {warning ? "--warningyesno" : "--yesno", request.text, "--yes-label",
                                           texts.first, "--no-label", texts.second});
        break;
    case MessageButtons::kYesNoCancel:
        arguments.insert(arguments.end(), {warning ? "--warningyesnocancel" : "--yesnocancel", request.text,
                                           "--yes-label", texts.first, "--no-label", texts.second, "--cancel-label",
                                           texts.third});
        break;
    }
    const ProcessResult result = runProcess(arguments);
    // Unlike with zenity, codes above 1 pass here, since 2 is kdialog's Cancel in a three-button
    // box.
    if (!result.started || result.exitCode < 0)
        return headlessAnswer(request.buttons);
    switch (request.buttons) {
    case MessageButtons::kOk: return MessageAnswer::kOk;
    case MessageButtons::kOkCancel: return result.exitCode == 0 ? MessageAnswer::kOk : MessageAnswer::kCancel;
    case MessageButtons::kYesNo:
        // This box has no Cancel, so a code other than 0 or 1 gets the headless answer, No.
        return result.exitCode == 0 ? MessageAnswer::kYes : result.exitCode == 1 ? MessageAnswer::kNo
                                                                                  : headlessAnswer(request.buttons);
    case MessageButtons::kYesNoCancel:
        return result.exitCode == 0 ? MessageAnswer::kYes : result.exitCode == 1 ? MessageAnswer::kNo
                                                                                  : MessageAnswer::kCancel;
    }
    return headlessAnswer(request.buttons);
}

bool hasDisplay()
{
    return !environmentValue("DISPLAY").empty() || !environmentValue("WAYLAND_DISPLAY").empty();
}

} // namespace

MessageAnswer headlessAnswer(MessageButtons buttons) noexcept
{
    switch (buttons) {
    case MessageButtons::kOk: return MessageAnswer::kOk;
    case MessageButtons::kYesNo: return MessageAnswer::kNo;
    default: return MessageAnswer::kCancel;
    }
}

bool scriptedAnswer(const MessageBoxRequest& request, MessageAnswer& answer)
{
    // The answer is written only when a script is installed; after false it still holds what the
    // caller put there.
    const MessageBoxScript script = currentScript();
    if (!script)
        return false;
    answer = script(request);
    return true;
}

std::vector<std::string> buttonLabels(const MessageBoxRequest& request)
{
    const ButtonTexts texts = buttonTexts(request);
    std::vector<std::string> labels{texts.first};
    // Appended in button order, so an index into this list is what answerOfButton expects: for
    // Yes/No/Cancel, 0, 1 and 2 are Yes, No and Cancel.
    for (const std::string* more : {&texts.second, &texts.third})
        if (!more->empty())
            labels.push_back(*more);
    return labels;
}

MessageAnswer answerOfButton(MessageButtons buttons, std::size_t index) noexcept
{
    const bool yes = buttons == MessageButtons::kYesNo || buttons == MessageButtons::kYesNoCancel;
    switch (index) {
    case 0: return yes ? MessageAnswer::kYes : MessageAnswer::kOk;
    case 1: return yes ? MessageAnswer::kNo : (buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kCancel);
    // An index past the last button gets the choice of a box nobody sees: index 2 of a Yes/No box
    // gives No.
    default: return buttons == MessageButtons::kYesNoCancel ? MessageAnswer::kCancel : headlessAnswer(buttons);
    }
}

MessageAnswer showMessageBox(const MessageBoxRequest& request)
{
    // Asked before the display check, so scripts also work without a desktop.
    if (MessageAnswer answer{}; scriptedAnswer(request, answer))
        return answer;
    if (!hasDisplay())
        return headlessAnswer(request.buttons);
    // The first program found decides: if zenity is there but fails to run, kdialog is not tried.
    if (isProgramOnPath("zenity"))
        return askZenity(request);
    if (isProgramOnPath("kdialog"))
        return askKdialog(request);
    return headlessAnswer(request.buttons);
}

bool askOkCancel(const char* title, const char* format, ...)
{
    // Zeroed so that a null format shows an empty message.
    char message[kAskBufferSize] = {};
    if (format) {
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(message, sizeof message, format, arguments);
        va_end(arguments);
    }
    MessageBoxRequest request;
    request.title = title ? title : "";
    request.text = message;
    request.buttons = MessageButtons::kOkCancel;
    request.icon = MessageIcon::kWarning;
    // A box that cannot be shown answers Cancel, hence false.
    return showMessageBox(request) == MessageAnswer::kOk;
}

ScopedMessageBoxScript::ScopedMessageBoxScript(MessageBoxScript script)
{
    auto& slot = scriptSlot();
    std::lock_guard<std::mutex> guard(slot.mutex);
    // Keeps the script in force until now, so scopes can nest; they must end in reverse order for
    // each to put back the right one.
    previous_ = std::exchange(slot.script, std::move(script));
}

ScopedMessageBoxScript::~ScopedMessageBoxScript()
{
    auto& slot = scriptSlot();
    std::lock_guard<std::mutex> guard(slot.mutex);
    slot.script = std::move(previous_);
}

} // namespace Core
