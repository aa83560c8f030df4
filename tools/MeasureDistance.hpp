// The distance tool: picks two atoms and shows the distance between them. So far only the component
// that the app's controller switches off; the picking, its halos and its line come with the tool.
#pragma once

#include "engine/core/Component.hpp"

class MeasureDistance : public engine::Component {
public:
    ~MeasureDistance() override;
};
