// The angle tool: picks three atoms and shows the angle between them. So far only the component
// that the app's controller switches off; the picking and its halos come with the tool.
#pragma once

#include "engine/core/Component.hpp"

class MeasureAngle : public engine::Component {
public:
    ~MeasureAngle() override;
};
