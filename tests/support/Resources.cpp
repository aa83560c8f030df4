// Every test program starts with the subsystems' shaders, lit spheres and materials in the
// engine's tables, as the app does.
#include <gtest/gtest.h>

#include "app/scenes/Resources.hpp"

namespace {

class ResourceTables : public testing::Environment {
public:
    void SetUp() override { app_scenes::RegisterResources(); }
};

const testing::Environment* const kResourceTables = testing::AddGlobalTestEnvironment(new ResourceTables);

}  // namespace
