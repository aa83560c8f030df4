// Known scenes drawn offscreen and checked pixel by pixel, loosely.
#include "RenderFixture.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Shader.hpp"

using namespace engine;
using namespace rendertest;

TEST_F(RenderTest, RedSphereInTheMiddleOnBackground) {
    MakeCamera(3.0f, Color(0.0f, 0.0f, 1.0f));
    MakeLight();
    GameObject* sphere = CreatePrimitive(PrimitiveType::Sphere);
    sphere->GetComponent<MeshRenderer>()->material()->SetColor("_Color", Color::red());
    auto image = Frame();
    ASSERT_NE(image, nullptr);
    Save(image, "red_sphere");
    Color center = image->GetPixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(center.r, 0.4f) << Describe(center);
    EXPECT_LT(center.g, 0.15f) << Describe(center);
    EXPECT_LT(center.b, 0.15f) << Describe(center);
    for (auto [x, y] : {std::pair{1, 1}, {kWidth - 2, 1}, {1, kHeight - 2}, {kWidth - 2, kHeight - 2}})
        EXPECT_TRUE(Near(image->GetPixel(x, y), Color(0, 0, 1))) << x << "," << y;
}
