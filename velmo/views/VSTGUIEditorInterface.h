#pragma once

namespace Velmo {

// The toolkit's side of a plug-in editor wrapper: slots that a wrapper may fill. None has
// behaviour here, and the VST 2 wrapper adds none.
class VSTGUIEditorInterface {
public:
    virtual void interfaceSpare1() {}
    virtual void interfaceSpare2() {}
    virtual void interfaceSpare3() {}
    virtual void interfaceSpare4() {}
    virtual ~VSTGUIEditorInterface() = default;
};

} // namespace Velmo
