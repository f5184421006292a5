/*
 * Moves two dials between a parameter and its shadow as the link amount leaves or returns to zero,
 * with the fed value crossing from the atomic into the shadow only in apply.
 */
#include "editor/pages/LinkedDialPair.h"

#include "editor/display/Velmo_MiniDial.h"
#include "editor/pages/PageWindowHelpers.h"

#include <limits>

namespace Velmo {

namespace {

constexpr float kNotApplied = std::numeric_limits<float>::quiet_NaN();

} // namespace

CLinkedDialPair::~CLinkedDialPair()
{
    // A dial that was since bound elsewhere keeps its parameter.
    if (mainDial_ && mainDial_->getParameter() == &shadow_)
        mainDial_->setParameter(nullptr);
}

void CLinkedDialPair::setUp(Orvek::ParameterProperty* value, Orvek::ParameterProperty* linkAmount,
                            Velmo_MiniDial* mainDial, Velmo_MiniDial* rootDial, float initialFed)
{
    value_ = value;
    linkAmount_ = linkAmount;
    mainDial_ = mainDial;
    rootDial_ = rootDial;
    fed_.store(initialFed, std::memory_order_relaxed);
    if (value_)
        copyParameterShape(shadow_, *value_);
    follow(true);
}

bool CLinkedDialPair::follow(bool force)
{
    const bool linked = linkAmount_ && linkAmount_->value() != 0.0f;
    if (linked == linked_ && !force)
        return false;
    linked_ = linked;
    applied_ = kNotApplied;
    // Runs before the rebind, so the main dial meets a shadow that already holds the fed value.
    if (linked)
        apply();
    rebindDial(mainDial_, linked ? &shadow_ : value_, !linked);
    rebindDial(rootDial_, value_, linked);
    return true;
}

void CLinkedDialPair::apply()
{
    if (!linked_)
        return;
    const float derived = fed();
    if (derived == applied_)
        return;
    applied_ = derived;
    shadow_.setValue(derived);
}

} // namespace Velmo
