// Reader of Wavefront OBJ meshes and their MTL materials: the whole text is parsed and checked
// first, and only a file without fault becomes mesh objects beside the molecule's surfaces (one
// "SurfaceOBJ" tagged "SurfaceManager" under "SurfaceManager" for a single-object file).
// One reader per file; it is not reused.
#pragma once

#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "surfaces/GeometryBuffer.hpp"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

class OBJ {
public:
    struct MaterialData {
        std::string name;
        engine::Color ambient{0.0f, 0.0f, 0.0f, 0.0f};
        engine::Color diffuse{0.0f, 0.0f, 0.0f, 0.0f};
        engine::Color specular{0.0f, 0.0f, 0.0f, 0.0f};
        float shininess = 0.0f;  // "Ns" / 1000
        float alpha = 0.0f;
        int illumType = 0;
        std::string diffuseTexPath;
        std::shared_ptr<engine::Texture2D> diffuseTex;
    };

    static constexpr std::string_view O = "o", G = "g", V = "v", VT = "vt", VN = "vn", F = "f", MTL = "mtllib",
                                      UML = "usemtl", NML = "newmtl", NS = "Ns", KA = "Ka", KD = "Kd", KS = "Ks",
                                      D = "d", TR = "Tr", ILLUM = "illum", MAP_KD = "map_Kd";

    int compteurvertice = 0;
    std::optional<std::string> mtllib;  // set only when there is an MTL text to read
    GeometryBuffer buffer;
    std::vector<MaterialData> materialData;
    // Holds the objects of a file with several objects; "SurfaceManager" when unset.
    engine::GameObject* carrier = nullptr;

    OBJ() = default;
    explicit OBJ(std::istream& sr);
    OBJ(std::istream& sr, std::istream& mtlReader);
    explicit OBJ(const std::filesystem::path& path);
    // Textures named by the MTL file are read from its own folder only.
    OBJ(const std::filesystem::path& path, const std::filesystem::path& mtlPath);

    bool hasMaterials() const { return mtllib.has_value(); }

    // Reads, checks and builds. "" on success; otherwise the reason, naming the file and line,
    // and nothing is built.
    std::string Load();
    // Parses into the buffer; "" or the first fault.
    std::string SetGeometryData(std::string_view data);
    // Parses into materialData (replacing it); "" or the first fault.
    std::string SetMaterialData(std::string_view data);
    // Materials, scene objects and meshes from the parsed buffer; "" or why nothing was built.
    std::string Build();
    std::shared_ptr<engine::Material> GetMaterial(const MaterialData& md) const;
    // The objects made by the last Build, in order.
    const std::vector<engine::Ref<engine::GameObject>>& built() const { return built_; }
    // Destroys the object named "SurfaceOBJ".
    static void killCurentSurface();

private:
    std::string ReadAll(std::istream* stream, const std::optional<std::filesystem::path>& path,
                        std::string& text) const;
    std::string Fault(std::string_view source, std::size_t line, std::string_view what) const;
    // Textures that cannot be read are logged and left out.
    void LoadTextures();

    std::istream* sr_ = nullptr;
    std::istream* mtlReader_ = nullptr;
    std::optional<std::filesystem::path> path_, mtlPath_;
    bool hasMtl_ = false;
    // The largest index of each kind a face used and its line, checked once the counts are known.
    struct Reach {
        int index = -1;
        std::size_t line = 0;
    };
    Reach reachV_, reachVT_, reachVN_;
    std::vector<engine::Ref<engine::GameObject>> built_;
};
