#pragma once

#include "dsp/DspBaseObject.h"

namespace DSP::FX {

// A processor with indexed settings.
class CFXBase : public CDspBaseObject {
public:
    virtual void setParameter(int /*index*/, float /*value*/) {}
    virtual float getParameter(int /*index*/) const { return 0.0f; }
};

} // namespace DSP::FX
