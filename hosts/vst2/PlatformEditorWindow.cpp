#include "hosts/vst2/EditorWindow.h"
#include "hosts/vst2/HeadlessEditorWindow.h"

namespace Vst2Host {

// Until the toolkit's X11 window layer is linked in, editors get a window without a
// window system.
std::unique_ptr<EditorWindow> createEditorWindow()
{
    return std::make_unique<HeadlessEditorWindow>();
}

} // namespace Vst2Host
