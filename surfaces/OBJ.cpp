/*
 * Reads Wavefront OBJ text, with MTL materials if a source for them was given, and builds scene
 * objects with meshes from it. Load runs the steps in order: SetGeometryData fills buffer and
 * mtllib, SetMaterialData and LoadTextures fill materialData, and Build turns both into game
 * objects. An empty string means success; any other is a fault that ends the load, and Load logs
 * it. The x axis is mirrored while parsing and the winding is turned in MakeMesh, so the two must
 * change together. Range checks on face indices are made once, after parsing, and the mesh code
 * relies on them.
 */
#include "surfaces/OBJ.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "meshing/Splitting.hpp"
#include "model/MoleculeModel.hpp"

namespace {

using engine::Vector3;
using Molecule::Model::MoleculeModel;

// One line cut into blank-separated tokens (spaces or tabs; runs of blanks count once), with the
// comment after "#" and the line end, "\r" included, left out. The list is reused from line to
// line so that reading allocates nothing per line.
struct Tokens {
    // Views into the line last cut, not copies: they are valid until the next Cut and only while
    // the text itself lives.
    std::vector<std::string_view> items;
    int count = 0;

    void Cut(std::string_view line) {
        items.clear();
        // A "#" ends the line wherever it stands, even inside a token: "v 1 2 3#x" gives four
        // tokens, the last of them "3".
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::size_t i = 0;
        const std::size_t n = line.size();
        while (i < n) {
            while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
            // Reached when only blanks were left, so trailing blanks or a lone "\r" add no empty
            // token.
            if (i == n) break;
            const std::size_t start = i;
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            items.push_back(line.substr(start, i - start));
        }
        count = static_cast<int>(items.size());
    }
};

// The leading "+" is dropped because from_chars does not accept one. The whole token has to be
// used up, so "1.5x" fails, and the last test refuses "inf" and "nan", which from_chars does
// parse.
bool ParseNumber(std::string_view token, float& value) {
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    const char* end = token.data() + token.size();
    const auto result = std::from_chars(token.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// Takes a sign but no fraction: "-7" passes, while "1.0" fails because parsing stops at the point.
// value may already have been written in that case, so it counts only when the result is true.
bool ParseInteger(std::string_view token, int& value) {
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    const char* end = token.data() + token.size();
    const auto result = std::from_chars(token.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Calls line(number, text) for each line of the text; stops at the first fault it returns.
template <class F>
std::string ForEachLine(std::string_view text, F&& line) {
    // Line numbers start at 1 for use in messages. A newline at the very end opens no further
    // line: "a\nb\n" calls line for "a" and "b" only, and empty text calls it not at all.
    std::size_t number = 0, start = 0;
    while (start < text.size()) {
        ++number;
        const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
        const std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
                                      : text.size();
        if (std::string fault = line(number, text.substr(start, end - start)); !fault.empty()) return fault;
        // Without a final newline end is text.size(), so start moves past the size and the loop
        // ends.
        start = end + 1;
    }
    return {};
}

std::shared_ptr<engine::Material> DefaultMaterial() {
    auto material = engine::Material::Create("Mat Cap Cut");
    material->SetTexture("_MatCap", engine::TextureLibrary::LoadTexture("lit_spheres/divers/kelvo1"));
    return material;
}

// A corner's vertex in the mesh: one per distinct (position, texture coordinate, normal).
struct CornerKey {
    // Zero-based indices into the buffer; -1 in vu or vn means that the corner gave none.
    int vi, vu, vn;
    bool operator==(const CornerKey&) const = default;
};
// The shifted parts overlap, so different keys can share a hash: for the same vi, vu 1 with vn 0
// and vu 0 with vn 65536 come out equal. That costs only time, as the map then compares whole
// keys.
struct CornerHash {
    std::size_t operator()(const CornerKey& k) const {
        return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.vi)) << 32) ^
                                          (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.vu)) << 16) ^
                                          static_cast<std::uint32_t>(k.vn));
    }
};

struct ObjectMesh {
    MeshData data;
    std::vector<engine::Vector2> uvs;
    // True once at least one corner has a texture coordinate. uvs has an entry for each vertex
    // either way, with zeros where none was given.
    bool anyUV = false;
};

// The object's corners as an indexed mesh in the scene frame: winding turned for the mirrored x
// axis, vertices shared where corners agree on position, texture coordinate and normal, and
// normals computed from the faces for corners that give none.
ObjectMesh MakeMesh(const GeometryBuffer& buffer, const std::vector<FaceIndices>& corners) {
    // Expects corners in threes and every index within buffer, since nothing below checks a range.
    // SetGeometryData makes sure of the ranges before Build gets here.
    ObjectMesh out;
    auto& mesh = out.data;
    const std::size_t positions = buffer.vertices.size();
    std::vector<Vector3> faceNormals;  // per position, only for corners without a normal
    bool needComputed = false;
    for (const auto& c : corners)
        if (c.vn < 0) {
            needComputed = true;
            break;
        }
    if (needComputed) {
        // One normal per position, not per corner, so faces that meet at a position are shaded
        // smoothly across it.
        faceNormals.assign(positions, Vector3(0.0f));
        for (std::size_t t = 0; t + 2 < corners.size(); t += 3) {
            // Taken in the turned order, third corner first, to match the triangles written below;
            // in file order the normals would point to the other side. The cross product is added
            // unnormalised, so larger faces weigh more. Faces that bring their own normals count
            // as well.
            const int a = corners[t + 2].vi, b = corners[t + 1].vi, c = corners[t].vi;
            const Vector3 n = engine::Cross(buffer.vertices[b] - buffer.vertices[a], buffer.vertices[c] - buffer.vertices[a]);
            faceNormals[a] += n;
            faceNormals[b] += n;
            faceNormals[c] += n;
        }
        for (auto& n : faceNormals) n = engine::Normalize(n);
    }

    // The first key met for each position is looked up without hashing: files that share one
    // index for position and normal never reach the map.
    std::vector<int> first(positions, -1);
    // An entry means something only once first holds an index for that position.
    std::vector<CornerKey> firstKey(positions);
    std::unordered_map<CornerKey, int, CornerHash> others;
    mesh.triangles.resize(corners.size());
    const auto vertexOf = [&](const FaceIndices& c) {
        const CornerKey key{c.vi, c.vu, c.vn};
        // A reference, so that setting slot below records the index in first. first never grows
        // after this point, which keeps the reference valid.
        int& slot = first[c.vi];
        // The slot test has to come first: unused entries of firstKey are zero, which is also the
        // key of the corner "1/1/1".
        if (slot >= 0 && firstKey[c.vi] == key) return slot;
        if (slot >= 0) {
            if (auto it = others.find(key); it != others.end()) return it->second;
        }
        const int index = static_cast<int>(mesh.vertices.size());
        mesh.vertices.push_back(buffer.vertices[c.vi]);
        // faceNormals is empty when every corner has a normal, but then this branch never reads
        // it.
        mesh.normals.push_back(c.vn >= 0 ? buffer.normals[c.vn] : faceNormals[c.vi]);
        out.uvs.push_back(c.vu >= 0 ? buffer.uvs[c.vu] : engine::Vector2(0.0f));
        out.anyUV = out.anyUV || c.vu >= 0;
        // The first key of a position goes into the flat table. Further ones, as on a texture seam
        // or a hard edge, go into the map and add a vertex at the same position.
        if (slot < 0) {
            slot = index;
            firstKey[c.vi] = key;
        } else {
            others.emplace(key, index);
        }
        return index;
    };
    // For a first triangle with three new corners the vertices get indices 0, 1, 2 and the
    // triangle is stored as 2, 1, 0. The calls run in file order while the slots are filled
    // backwards.
    for (std::size_t t = 0; t + 2 < corners.size(); t += 3) {
        // Vertices in order of first use; the first and third corner swap places.
        mesh.triangles[t + 2] = vertexOf(corners[t]);
        mesh.triangles[t + 1] = vertexOf(corners[t + 1]);
        mesh.triangles[t] = vertexOf(corners[t + 2]);
    }
    return out;
}

}  // namespace

// Only the addresses of streams are kept and nothing is read before Load, so the streams must
// outlive that call.
OBJ::OBJ(std::istream& sr) : sr_(&sr) {}
OBJ::OBJ(std::istream& sr, std::istream& mtlReader) : sr_(&sr), mtlReader_(&mtlReader), hasMtl_(true) {}
OBJ::OBJ(const std::filesystem::path& path) : path_(path) {}
OBJ::OBJ(const std::filesystem::path& path, const std::filesystem::path& mtlPath)
    : path_(path), mtlPath_(mtlPath), hasMtl_(true) {}

std::string OBJ::Fault(std::string_view source, std::size_t line, std::string_view what) const {
    return "OBJ reader: " + std::string(source) + (line ? " line " + std::to_string(line) : std::string()) + ": " +
           std::string(what);
}

std::string OBJ::ReadAll(std::istream* stream, const std::optional<std::filesystem::path>& path,
                         std::string& text) const {
    // A path takes precedence over a stream. A stream is read from its present position to its
    // end, so it does not yield the same text twice.
    if (path) {
        auto read = engine::Files::ReadAllText(*path);
        if (!read) return Fault(path->string(), 0, "cannot read the file");
        text = std::move(*read);
        return {};
    }
    if (!stream) return Fault("(no text)", 0, "nothing to read");
    text.assign(std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>());
    return {};
}

// Parsing comes wholly before building, so a fault in either text leaves the scene as it was.
// Textures are the exception to the strictness: one that cannot be read gives a warning and the
// load goes on.
std::string OBJ::Load() {
    const auto fail = [](std::string fault) {
        engine::Log::Error(fault);
        return fault;
    };
    std::string text;
    if (auto fault = ReadAll(sr_, path_, text); !fault.empty()) return fail(fault);
    if (auto fault = SetGeometryData(text); !fault.empty()) return fail(fault);
    // The tokens were views into this text. By now numbers are converted and names are strings of
    // their own, so it can be dropped before the MTL text is read.
    text = {};
    // Needs both an MTL source and a "mtllib" line in the OBJ text. The name on that line is not
    // used to find the file; the source given to the constructor is read.
    if (mtllib && hasMtl_) {
        std::string mtlText;
        if (auto fault = ReadAll(mtlReader_, mtlPath_, mtlText); !fault.empty()) return fail(fault);
        if (auto fault = SetMaterialData(mtlText); !fault.empty()) return fail(fault);
        engine::Log::Info("Jai set du matos");
        // Has to run before Build, where GetMaterial picks up the loaded textures.
        LoadTextures();
    }
    if (auto fault = Build(); !fault.empty()) return fail(fault);
    return {};
}

std::string OBJ::SetGeometryData(std::string_view data) {
    const std::string source = path_ ? path_->string() : "OBJ text";
    // Start afresh, so that a second call does not add to the elements and index limits of the
    // first.
    buffer = GeometryBuffer();
    compteurvertice = 0;
    reachV_ = reachVT_ = reachVN_ = {};
    std::vector<FaceIndices> face;
    Tokens tokens;
    std::string fault = ForEachLine(data, [&](std::size_t number, std::string_view line) -> std::string {
        tokens.Cut(line);
        if (tokens.count == 0) return {};
        const std::string_view key = tokens.items[0];
        // Reads the numbers behind the key and ignores any beyond needed, so a fourth value on a
        // vertex line does no harm.
        const auto floats = [&](int needed, float* out) -> std::string {
            if (tokens.count < needed + 1)
                return Fault(source, number, Quoted(key) + " needs " + std::to_string(needed) + " numbers");
            for (int i = 0; i < needed; ++i)
                if (!ParseNumber(tokens.items[i + 1], out[i]))
                    return Fault(source, number, Quoted(tokens.items[i + 1]) + " is not a finite number");
            return {};
        };
        float xyz[3];
        if (key == V) {
            if (auto f = floats(3, xyz); !f.empty()) return f;
            // x is negated here and for normals alike. This mirrors the shape, which is why
            // MakeMesh turns the winding.
            buffer.PushVertex(Vector3(-xyz[0], xyz[1], xyz[2]));
            ++compteurvertice;
        } else if (key == VN) {
            if (auto f = floats(3, xyz); !f.empty()) return f;
            buffer.PushNormal(engine::Normalize(Vector3(-xyz[0], xyz[1], xyz[2])));
        } else if (key == VT) {
            // With a single number the second coordinate stays 0; a third one is ignored.
            xyz[1] = 0.0f;
            if (auto f = floats(tokens.count >= 3 ? 2 : 1, xyz); !f.empty()) return f;
            buffer.PushUV(engine::Vector2(xyz[0], xyz[1]));
        } else if (key == F) {
            // A bare "f" is skipped, while one or two corners are a fault.
            if (tokens.count < 2) return {};
            if (tokens.count < 4) return Fault(source, number, "a face needs at least three vertices");
            face.clear();
            // Taken at this line, because negative indices are relative to what has been read so
            // far, not to the finished file.
            const int counts[3] = {static_cast<int>(buffer.vertices.size()), static_cast<int>(buffer.uvs.size()),
                                   static_cast<int>(buffer.normals.size())};
            Reach* reaches[3] = {&reachV_, &reachVT_, &reachVN_};
            static constexpr const char* kinds[3] = {"vertex", "texture coordinate", "normal"};
            for (int c = 1; c < tokens.count; ++c) {
                const std::string_view corner = tokens.items[c];
                // -1 marks a part not given. The vertex has no such mark, since part 0 is always
                // parsed and an empty one is a fault.
                int values[3] = {0, -1, -1};
                std::size_t partStart = 0;
                // "7//3" gives 6, -1 and 2: the empty middle part is passed over and keeps its -1.
                // A third slash, as in "1/2/3/4", is refused.
                for (int part = 0; part < 3; ++part) {
                    const std::size_t slash = corner.find('/', partStart);
                    const std::string_view text =
                        corner.substr(partStart, slash == std::string_view::npos ? std::string_view::npos : slash - partStart);
                    if (part == 0 || !text.empty()) {
                        int n = 0;
                        if (!ParseInteger(text, n))
                            return Fault(source, number, Quoted(corner) + " is not a face corner");
                        if (n == 0) return Fault(source, number, "index 0 in " + Quoted(corner) + " (indices start at 1)");
                        // Negative numbers count back from the last element read so far.
                        const int index = n > 0 ? n - 1 : counts[part] + n;
                        if (index < 0)
                            return Fault(source, number,
                                         Quoted(corner) + " reaches before the first " + kinds[part]);
                        // A positive index may name an element that comes later in the file, so it
                        // cannot be judged yet. Keeping the largest one per kind, with the line
                        // that first reached it, is enough for the check after the last line.
                        if (index > reaches[part]->index) *reaches[part] = {index, number};
                        values[part] = index;
                    }
                    if (slash == std::string_view::npos) break;
                    if (part == 2) return Fault(source, number, Quoted(corner) + " is not a face corner");
                    partStart = slash + 1;
                }
                face.push_back(FaceIndices{values[0], values[1], values[2]});
            }
            // Polygons become fans around their first corner.
            for (std::size_t i = 1; i + 1 < face.size(); ++i) {
                // A quad 1 2 3 4 becomes 1 2 3 and 1 3 4; n corners give n - 2 triangles. MakeMesh
                // depends on corners arriving in threes.
                buffer.PushFace(face[0]);
                buffer.PushFace(face[i]);
                buffer.PushFace(face[i + 1]);
            }
        } else if (key == O || key == G || key == UML || key == MTL) {
            // A bare "o" or "g" goes back to the default name.
            if (tokens.count < 2 && hasMtl_ && (key == UML || key == MTL))
                return Fault(source, number, Quoted(key) + " needs a name");
            // Only the first word of a name counts, so "g left arm" gives "left". Without an MTL
            // source, material lines are read past and change nothing.
            const std::string name = tokens.count < 2 ? std::string("default") : std::string(tokens.items[1]);
            if (key == O) buffer.PushObject(name);
            else if (key == G) buffer.PushGroup(name);
            else if (hasMtl_ && key == UML) buffer.PushMaterialName(name);
            else if (hasMtl_ && key == MTL) mtllib = name;
        }
        return {};
    });
    if (!fault.empty()) return fault;
    // Checked before the indices, so a text without vertices gets this message and not one about a
    // face that points nowhere.
    if (buffer.isEmpty()) return Fault(source, 0, "no vertex in the file");
    const std::size_t sizes[3] = {buffer.vertices.size(), buffer.uvs.size(), buffer.normals.size()};
    const Reach* reaches[3] = {&reachV_, &reachVT_, &reachVN_};
    static constexpr const char* plurals[3] = {"vertices", "texture coordinates", "normals"};
    // Indices are zero-based here and one-based in the message: with 8 vertices, "f 1 2 9" stores
    // 8, which is not below 8, and is reported as index 9.
    for (int kind = 0; kind < 3; ++kind)
        if (reaches[kind]->index >= 0 && static_cast<std::size_t>(reaches[kind]->index) >= sizes[kind])
            return Fault(source, reaches[kind]->line,
                         "index " + std::to_string(reaches[kind]->index + 1) + " past the end (the file has " +
                             std::to_string(sizes[kind]) + " " + plurals[kind] + ")");
    bool anyFace = false;
    for (const auto& object : buffer.objects) anyFace = anyFace || !object.allFaces.empty();
    if (!anyFace) return Fault(source, 0, "no face in the file");
    return {};
}

// Keys that match none of the branches are ignored. Text without any "newmtl" is no fault: it
// leaves materialData empty, and Build then falls back to the default material.
std::string OBJ::SetMaterialData(std::string_view data) {
    const std::string source = mtlPath_ ? mtlPath_->string() : "MTL text";
    materialData.clear();
    MaterialData scratch;  // receives lines before the first "newmtl"
    MaterialData* current = &scratch;
    // Records are appended while pointers are held: keep the index instead.
    std::size_t currentIndex = static_cast<std::size_t>(-1);
    Tokens tokens;
    std::string fault = ForEachLine(data, [&](std::size_t number, std::string_view line) -> std::string {
        tokens.Cut(line);
        if (tokens.count == 0) return {};
        const std::string_view key = tokens.items[0];
        // Fetched anew on each line, as the last "newmtl" may have moved the records. That line
        // itself writes nothing through current after appending.
        if (currentIndex != static_cast<std::size_t>(-1)) current = &materialData[currentIndex];
        const auto number1 = [&](float& out) -> std::string {
            if (tokens.count < 2) return Fault(source, number, Quoted(key) + " needs a number");
            if (!ParseNumber(tokens.items[1], out))
                return Fault(source, number, Quoted(tokens.items[1]) + " is not a finite number");
            return {};
        };
        const auto colour = [&](engine::Color& out) -> std::string {
            float rgb[3];
            if (tokens.count < 4) return Fault(source, number, Quoted(key) + " needs three numbers");
            for (int i = 0; i < 3; ++i)
                if (!ParseNumber(tokens.items[i + 1], rgb[i]))
                    return Fault(source, number, Quoted(tokens.items[i + 1]) + " is not a finite number");
            out = engine::Color(rgb[0], rgb[1], rgb[2], 1.0f);
            return {};
        };
        float value = 0.0f;
        if (key == NML) {
            if (tokens.count < 2) return Fault(source, number, "\"newmtl\" needs a name");
            const std::string name(tokens.items[1]);
            // Build looks materials up by name, so a second one of the same name could never be
            // reached.
            for (const auto& md : materialData)
                if (md.name == name) return Fault(source, number, "material " + Quoted(name) + " is defined twice");
            materialData.push_back(MaterialData{});
            materialData.back().name = name;
            currentIndex = materialData.size() - 1;
        } else if (key == NS) {
            if (auto f = number1(value); !f.empty()) return f;
            // Scales the file's value down for the shader: 250 becomes 0.25.
            current->shininess = value / 1000.0f;
        } else if (key == D || key == TR) {
            if (auto f = number1(value); !f.empty()) return f;
            current->alpha = value;
        } else if (key == KA) {
            return colour(current->ambient);
        } else if (key == KD) {
            return colour(current->diffuse);
        } else if (key == KS) {
            return colour(current->specular);
        } else if (key == ILLUM) {
            int illum = 0;
            if (tokens.count < 2 || !ParseInteger(tokens.items[1], illum))
                return Fault(source, number, "\"illum\" needs a whole number");
            current->illumType = illum;
        } else if (key == MAP_KD) {
            if (tokens.count < 2) return Fault(source, number, "\"map_Kd\" needs a file name");
            const std::string path(tokens.items[1]);
            // A texture is an image beside the MTL file or below its folder, nothing else.
            const std::filesystem::path folder = mtlPath_ ? mtlPath_->parent_path() : std::filesystem::path(".");
            // A bare file name has an empty parent path, which stands for the current folder. A
            // path that Resolve refuses ends the whole load here, unlike an unreadable image,
            // which LoadTextures only warns about.
            if (!engine::Files::Resolve(folder.empty() ? std::filesystem::path(".") : folder, path))
                return Fault(source, number, "texture " + Quoted(path) + " is outside the MTL file's folder");
            current->diffuseTexPath = path;
        }
        return {};
    });
    return fault;
}

// Works through the materials one by one; after a failure diffuseTex is left unset and GetMaterial
// sets no texture.
void OBJ::LoadTextures() {
    for (auto& md : materialData) {
        if (md.diffuseTexPath.empty()) continue;
        engine::Log::Info(md.diffuseTexPath + "Oups");
        // MTL text from a stream has no folder to look in, so its textures are left out even
        // though their names passed the check while parsing.
        if (!mtlPath_) {
            engine::Log::Warning("OBJ reader: texture " + Quoted(md.diffuseTexPath) +
                                 " not read: the MTL text has no folder");
            continue;
        }
        const std::filesystem::path folder =
            mtlPath_->parent_path().empty() ? std::filesystem::path(".") : mtlPath_->parent_path();
        const auto resolved = engine::Files::Resolve(folder, md.diffuseTexPath);
        const auto bytes = resolved ? engine::Files::ReadAllBytes(*resolved) : std::nullopt;
        auto texture = engine::Texture2D::Create(2, 2);
        // bytes is tested first because it is empty both when the path did not resolve and when
        // reading failed.
        if (!bytes || !texture->LoadImage(*bytes)) {
            engine::Log::Warning("OBJ reader: texture " + Quoted(md.diffuseTexPath) + " of material " +
                                 Quoted(md.name) + " cannot be read; the material is drawn without it");
            continue;
        }
        md.diffuseTex = std::move(texture);
    }
}

// Only illumination type 2 gets the specular shader, and with it the shininess; all other types
// are drawn as plain diffuse. Colour and texture are set the same way for both.
std::shared_ptr<engine::Material> OBJ::GetMaterial(const MaterialData& md) const {
    std::shared_ptr<engine::Material> material;
    if (md.illumType == 2) {
        material = engine::Material::Create("Bumped Specular cut");
        material->SetFloat("_Shininess", md.shininess);
    } else {
        material = engine::Material::Create("Diffuse");
    }
    material->SetColor("_Color", md.diffuse);
    if (md.diffuseTex) material->SetTexture("_MainTex", md.diffuseTex);
    return material;
}

// Makes one game object for each object in the file, or several where Splitting cuts a large mesh.
// All conditions that can fail are tested before the first object is created, so a fault never
// leaves a half-built set.
std::string OBJ::Build() {
    const std::string source = path_ ? path_->string() : "OBJ text";
    built_.clear();
    if (buffer.numObjects() == 0 || buffer.isEmpty()) return Fault(source, 0, "nothing to build");
    engine::GameObject* surfaceManager = engine::GameObject::Find("SurfaceManager");
    const bool single = buffer.numObjects() == 1;
    // A single object always goes under SurfaceManager; several go under carrier if one is set,
    // otherwise under SurfaceManager too.
    engine::GameObject* parent = single || !carrier ? surfaceManager : carrier;
    if (!parent) return Fault(source, 0, "no object named \"SurfaceManager\" to hold the mesh");

    std::unordered_map<std::string, std::shared_ptr<engine::Material>> mats;
    const bool withMaterials = mtllib && hasMtl_;
    if (withMaterials) {
        engine::Log::Info("Obj import :: MATERIAL read");
        // Each material is made once and shared by all objects that name it.
        for (const auto& md : materialData) mats.emplace(md.name, GetMaterial(md));
    } else {
        engine::Log::Info("Obj import :: NO MATERIAL read");
    }
    // Made on first need and then reused, so the default texture is not loaded when every material
    // is found.
    std::shared_ptr<engine::Material> fallback;
    const auto materialFor = [&](const std::string& name) {
        if (!withMaterials) return fallback ? fallback : (fallback = DefaultMaterial());
        if (auto it = mats.find(name); it != mats.end()) return it->second;
        engine::Log::Warning("OBJ reader: " + source + ": material " + Quoted(name) +
                             " is not in the MTL file; the default material is used");
        return fallback ? fallback : (fallback = DefaultMaterial());
    };

    Vector3 barycentre(0.0f);
    for (const auto& v : buffer.vertices) barycentre += v;
    // The vertex count cannot be zero, as an empty buffer was turned away above. The result covers
    // the whole file, not one object, and is only logged; it does not move the mesh.
    barycentre /= static_cast<float>(buffer.vertices.size());
    engine::Log::Info("nb vertice :" + std::to_string(compteurvertice));

    for (const auto& object : buffer.objects) {
        engine::Log::Info("Surface baricentre coords :: " + engine::FormatFloat(barycentre.x) + " " +
                          engine::FormatFloat(barycentre.y) + " " + engine::FormatFloat(barycentre.z));
        // Ends as the last group that has faces. It is used only when there is exactly one, since
        // a mesh here gets one material.
        const GeometryBuffer::GroupData* group = nullptr;
        int groupsWithFaces = 0;
        for (const auto& g : object.groups)
            if (!g.isEmpty()) {
                ++groupsWithFaces;
                group = &g;
            }
        ObjectMesh made = MakeMesh(buffer, object.allFaces);
        // Copied now because made.data is moved away below. The vector is shared by the program,
        // so after a file with several objects it holds the vertices of the last one that had any.
        if (!made.data.vertices.empty()) MoleculeModel::vertices = made.data.vertices;
        if (groupsWithFaces > 1) {
            engine::Log::Warning("OBJ reader: " + source + ": object " + Quoted(object.name) + " has " +
                                 std::to_string(groupsWithFaces) + " groups of faces and is given no triangles");
            // The vertices stay, so the object is still created, but with neither triangles nor a
            // material set.
            made.data.triangles.clear();
        }
        std::shared_ptr<engine::Material> material;
        if (group && groupsWithFaces == 1) {
            engine::Log::Info("Mesh material used :: " + group->materialName);
            material = materialFor(group->materialName);
        }
        // Worked out before made.data is moved. Split receives no texture coordinates, so they can
        // be matched to vertices only while the mesh is below the limit.
        const bool keepUVs = made.data.vertices.size() < static_cast<std::size_t>(Splitting::vertexLimit);
        std::vector<engine::Vector2> uvs = std::move(made.uvs);
        Splitting splitting;
        std::vector<MeshData> pieces;
        // A mesh without triangles bypasses Split and stays one piece.
        if (made.data.triangles.empty()) pieces.push_back(std::move(made.data));
        else pieces = splitting.Split(std::move(made.data));
        for (MeshData& piece : pieces) {
            engine::GameObject* go = engine::GameObject::Create(single ? "SurfaceOBJ" : "GameObject");
            if (parent == surfaceManager) go->SetTag("SurfaceManager");
            if (single) engine::Log::Info("New OBJ surface generated");
            go->transform()->SetParent(parent->transform(), false);
            if (object.name != "default") go->SetName(object.name);
            engine::Log::Info("Obj center = " + engine::FormatFloat(barycentre.x) + ", " +
                              engine::FormatFloat(barycentre.y) + ", " + engine::FormatFloat(barycentre.z));
            // The same shift is added for every piece, so the parts of a split mesh stay aligned
            // with one another.
            go->transform()->SetLocalPosition(go->transform()->localPosition() + MoleculeModel::Offset +
                                              MoleculeModel::Center);
            auto mesh = engine::Mesh::Create();
            mesh->name = go->name();
            // Taken before the vertices are moved out. Normals and texture coordinates are used
            // only if they match this count; otherwise normals are left out and the texture
            // coordinates are zeros.
            const std::size_t count = piece.vertices.size();
            mesh->SetVertices(std::move(piece.vertices));
            if (piece.normals.size() == count) mesh->SetNormals(std::move(piece.normals));
            mesh->SetUV(keepUVs && made.anyUV && uvs.size() == count ? uvs
                                                                   : std::vector<engine::Vector2>(count, engine::Vector2(0.0f)));
            if (!piece.triangles.empty()) mesh->SetTriangles(std::move(piece.triangles), 0, false);
            mesh->RecalculateBounds();
            go->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
            auto* renderer = go->AddComponent<engine::MeshRenderer>();
            // With no group of faces, or several, material is null and the renderer is left
            // without one from here.
            if (material) renderer->SetSharedMaterial(material);
            built_.push_back(go->ref());
        }
    }
    return {};
}

void OBJ::killCurentSurface() {
    // Looks the surface up by name and removes at most one object per call; if none is found,
    // nothing happens.
    if (engine::GameObject* surface = engine::GameObject::Find("SurfaceOBJ")) {
        engine::GameObject::Destroy(surface);
        engine::Log::Info("surface trouvee");
    }
}
