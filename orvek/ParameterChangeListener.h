#pragma once

namespace Orvek {

class ParameterProperty;

// Told of every change of the parameters it listens to. The virtual operations are
// declared in the order the maker's hosts call them by slot; g++'s table layout makes no
// promise of binary compatibility with those hosts.
class ParameterChangeListener {
public:
    virtual ~ParameterChangeListener() = default;
    virtual void parameterChanged(ParameterProperty* parameter) = 0;
};

} // namespace Orvek
