// The field-line component on the scene object "FieldLineManager": it removes the drawn field
// lines (its children, tagged "FieldLineManager"); the lines are built by FieldLineStyle. The
// representations' switchboard reaches both through the messages "DisplayFieldLine" and
// "killCurrentEffects".
#pragma once

#include "engine/core/Component.hpp"

class FieldLineModel : public engine::Component {
public:
    FieldLineModel();
    // Destroys, at the end of the frame, every object tagged "FieldLineManager".
    void killCurrentEffects();
};
