/*
 * Turns a core message box into the frame's modal sheet and the sheet's button index back into a
 * core answer. A scripted answer ends the request before a sheet is made; a refused sheet ends it
 * with the headless answer.
 */
#include "velmo/controls/dialogs/MessageSheet.h"

#include "velmo/controls/dialogs/ModalSheet.h"

#include <cstdio>

namespace Velmo {

SheetRequest sheetRequestOf(const Core::MessageBoxRequest& request)
{
    SheetRequest sheet;
    sheet.title = request.title;
    sheet.text = request.text;
    sheet.buttons = Core::buttonLabels(request);
    return sheet;
}

void askInFrame(CFrame* frame, const Core::MessageBoxRequest& request, MessageAnswered answered)
{
    Core::MessageAnswer scripted = Core::MessageAnswer::kCancel;
    if (Core::scriptedAnswer(request, scripted)) {
        if (answered)
            answered(scripted);
        return;
    }
    // Copied out because the sheet's callback can run long after `request`, only a reference here,
    // has gone.
    const Core::MessageButtons buttons = request.buttons;
    auto onSheet = [buttons, answered](const SheetAnswer& answer) {
        if (answered)
            answered(answer.button < 0 ? Core::headlessAnswer(buttons)
                                       : Core::answerOfButton(buttons, static_cast<std::size_t>(answer.button)));
    };
    if (CModalSheet::show(frame, sheetRequestOf(request), onSheet))
        return;
    std::fprintf(stderr, "%s: %s\n", request.title.c_str(), request.text.c_str());
    if (answered)
        answered(Core::headlessAnswer(buttons));
}

} // namespace Velmo
