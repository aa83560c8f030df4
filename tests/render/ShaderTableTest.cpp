// The shader table: every name the scene code asks for resolves, every program builds, and an
// unknown name logs and falls back to the error shader.
#include "RenderFixture.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/ShaderProgram.hpp"

using namespace engine;
using namespace rendertest;

namespace {

// Names used by the representations, cartoon, surfaces, tools and menus.
const char* const kSceneShaderNames[] = {
    "Standard (Specular setup)",
    "Vertex Colored",
    "Particles/Alpha Blended",
    "Particles/Additive",
    "Custom/Ribbons",
    " Diffuse",
    "Diffuse",
    "Transparent/Diffuse",
    "Transparent/Cutout/Diffuse",
    "Transparent/Zsorted",
    "Mat Cap Cut",
    "Bumped Specular cut",
    "Custom/FieldLineCg",
    "Vertex Color Only",
    "Zorvex/Ball Tarnels OpenGL",
    "Zorvex/Stick Tarnels 2 OpenGL",
    "Zorvex/Single Cube Sphere Raycasting new",
    "Zorvex/Hyperbole Stick new",
};

}  // namespace

// Runs without the window fixture, so looking up shaders by name and asking whether they are
// supported must work before any window is open.
TEST(ShaderTable, CoversEverySceneShaderName) {
    // Opened ahead of the loop so that a warning from any of the lookups is caught by the check
    // after it.
    LogCapture log;
    for (const char* name : kSceneShaderNames) {
        // Find() would hand back the error shader for a missing name, so only FindIfExists() can
        // show a gap in the table as null.
        Shader* shader = Shader::FindIfExists(name);
        ASSERT_NE(shader, nullptr) << '"' << name << '"';
        EXPECT_TRUE(shader->isSupported()) << name;
        EXPECT_EQ(shader->name(), name);
        EXPECT_EQ(Shader::Find(name), shader) << "one shader object per name";
    }
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Shader"));
    // The leading blank matters: " Diffuse" and "Diffuse" are two entries of the table.
    EXPECT_NE(Shader::Find(" Diffuse"), Shader::Find("Diffuse"));
}

TEST(ShaderTable, UnknownNameLogsAndFallsBackToTheErrorShader) {
    LogCapture log;
    Shader* shader = Shader::Find("Custom/NoSuchThing");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader, Shader::ErrorShader());
    EXPECT_FALSE(shader->isSupported());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Custom/NoSuchThing"));
    EXPECT_EQ(Shader::FindIfExists("Custom/NoSuchThing"), nullptr);
}

// A new material starts with the properties its shader declares. A name missing from a declaration
// would show up here as a missing property, before anything is drawn with it.
TEST(ShaderTable, DeclaredPropertiesAndDefaultsReachMaterials) {
    auto ball = Material::Create("Zorvex/Ball Tarnels OpenGL");
    for (const char* property : {"_Color", "_Rayon", "_TexPos", "_MatCap", "_Cut", "_Attenuation", "_Brightness"})
        EXPECT_TRUE(ball->HasProperty(property)) << property;
    EXPECT_FLOAT_EQ(ball->GetFloat("_Brightness"), 1.0f);
    auto stick = Material::Create("Zorvex/Stick Tarnels 2 OpenGL");
    for (const char* property : {"_Color", "_Color2", "_MatCap", "_MatCap2", "_Rayon1", "_Rayon2", "_TexPos1",
                                 "_TexPos2", "_Shrink", "_Scale", "_Brightness", "_Attenuation"})
        EXPECT_TRUE(stick->HasProperty(property)) << property;
    auto matcap = Material::Create("Mat Cap Cut");
    for (const char* property : {"_MatCap", "_Brightness", "_ColorWeight", "_Color"})
        EXPECT_TRUE(matcap->HasProperty(property)) << property;
    auto field = Material::Create("Custom/FieldLineCg");
    for (const char* property : {"_PosLookup", "_MinPosLookup", "_WidthPosLookup", "_Unsynchronize", "_timeOff"})
        EXPECT_TRUE(field->HasProperty(property)) << property;
    EXPECT_FALSE(matcap->HasProperty("_Nothing"));
    // Setting a value under an undeclared name adds it to this material, so HasProperty() turns
    // from false to true. It therefore tells what the material holds and not only what the shader
    // declares.
    matcap->SetFloat("_Nothing", 2.0f);
    EXPECT_TRUE(matcap->HasProperty("_Nothing"));
}

// Uses the fixture because building shader programs needs the graphics context of an open window.
TEST_F(RenderTest, EveryProgramOfTheTableBuilds) {
    LogCapture log;
    for (const std::string& name : Shader::Names()) {
        Shader* shader = Shader::Find(name);
        // A fatal check, since the loop below calls through this pointer.
        ASSERT_NE(shader->program(), nullptr) << name;
        for (ShaderVariant variant : {ShaderVariant::Mesh, ShaderVariant::Line, ShaderVariant::Sprite})
            EXPECT_NE(shader->program()->Use(variant), nullptr) << name << " variant " << static_cast<int>(variant);
    }
    EXPECT_NE(Shader::ErrorShader()->program()->Use(ShaderVariant::Mesh), nullptr);
    // The Screen variant is asked only of UI/Default; the loop covers Mesh, Line and Sprite for
    // every name in the table.
    EXPECT_NE(Shader::Find("UI/Default")->program()->Use(ShaderVariant::Screen), nullptr);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Shader"));
}

// Follows an unknown name all the way to the screen: the fallback colours the cube magenta even
// though the scene has no light.
TEST_F(RenderTest, MissingShaderDrawsVisibleMagenta) {
    MakeCamera(3.0f, Color::black());
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    LogCapture log;
    // The warning comes from this lookup, so the log capture has to be open before it.
    cube->GetComponent<MeshRenderer>()->material()->SetShader(Shader::Find("Legacy/Gone"));
    auto image = Frame();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(Near(image->GetPixel(kWidth / 2, kHeight / 2), Color::magenta()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Legacy/Gone"));
}

// The first entry under a name wins. Later calls with another file or state are ignored, and that
// also protects names the table already had, such as Standard.
TEST(ShaderTable, RegisteredNameJoinsTheTableAndKeepsItsFirstEntry) {
    const ShaderState sky{kQueueBackground, BlendMode::Opaque, false, CullMode::Off, false};
    // No line here takes the name out again and the table is reached through static calls, so the
    // entry can still be there for later tests in the same process. A test that walks
    // Shader::Names() may then meet it too.
    Shader::Register("Test/Registered Sky", "skybox.glsl", "", sky);
    Shader::Register("Test/Registered Sky", "lit.glsl", "", ShaderState{});
    Shader::Register("Standard", "skybox.glsl", "", sky);

    Shader* shader = Shader::FindIfExists("Test/Registered Sky");
    ASSERT_NE(shader, nullptr);
    EXPECT_TRUE(shader->isSupported());
    // The background queue and the switched-off culling come from the first call. If the second
    // had replaced it, the state would be that of ShaderState{}.
    EXPECT_EQ(shader->renderQueue(), kQueueBackground);
    EXPECT_EQ(shader->state().cull, CullMode::Off);
    const auto names = Shader::Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Test/Registered Sky"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Standard"), 1);
    // Standard still sits in the geometry queue, so the attempt to register it as a sky changed
    // nothing.
    EXPECT_EQ(Shader::FindIfExists("Standard")->renderQueue(), kQueueGeometry);
}

TEST(ShaderTable, RayCastImpostorsAreKnownToWriteTheirOwnDepth) {
    // The renderer draws these before the other opaque shaders, which skip hidden fragments.
    struct Case {
        const char* file;
        bool writesDepth;
    };
    const Case cases[] = {
        {"ball.glsl", true},        {"stick.glsl", true}, {"atomsphere.glsl", true},
        {"bondtube.glsl", true},    {"vertexcolor.glsl", false}, {"lit.glsl", false},
        {"matcap.glsl", false},
    };
    for (const Case& c : cases) {
        // No window is open here, so fetching a program by file name and asking about its depth
        // writing must work without one.
        auto program = ShaderProgram::Get(c.file);
        ASSERT_NE(program, nullptr) << c.file;
        EXPECT_EQ(program->writesDepth(), c.writesDepth) << c.file;
    }
}
