// The parsed content of one OBJ file: the file-wide vertex, texture-coordinate and normal lists
// and the faces of each object and group, as triangle corners indexing into those lists.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.hpp"

// One triangle corner: zero-based indices into the file-wide lists; -1 where the face gives no
// texture coordinate or normal (0 would name the first one).
struct FaceIndices {
    int vi = 0;
    int vu = -1;
    int vn = -1;
};

class GeometryBuffer {
public:
    struct GroupData {
        std::string name;
        std::string materialName = "default";
        std::vector<FaceIndices> faces;
        bool isEmpty() const { return faces.empty(); }
    };
    struct ObjectData {
        std::string name;
        std::vector<GroupData> groups;
        std::vector<FaceIndices> allFaces;  // every corner of the object, all groups, in file order
    };

    int vertextot = 0;
    std::vector<ObjectData> objects;
    std::vector<engine::Vector3> vertices;  // x mirrored
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Vector3> normals;  // x mirrored, unit length
    bool hasUVs = true;

    GeometryBuffer();

    bool isEmpty() const { return vertices.empty(); }
    int numObjects() const { return static_cast<int>(objects.size()); }
    bool hasNormals() const { return !normals.empty(); }
    ObjectData& current() { return objects[current_]; }
    GroupData& curgr() { return current().groups[curgr_]; }

    // An object named before the first vertex replaces the one it follows.
    void PushObject(const std::string& name);
    // A group that received no face is dropped when the next one starts.
    void PushGroup(const std::string& name);
    // Starts a new group when the current one already has faces.
    void PushMaterialName(const std::string& name);
    void PushVertex(engine::Vector3 v) {
        vertices.push_back(v);
        ++vertextot;
    }
    void PushUV(engine::Vector2 uv) { uvs.push_back(uv); }
    void PushNormal(engine::Vector3 n) { normals.push_back(n); }
    void PushFace(FaceIndices corner) {
        curgr().faces.push_back(corner);
        current().allFaces.push_back(corner);
    }
    // The counts to the debug log.
    void Trace() const;

private:
    std::size_t current_ = 0;
    std::size_t curgr_ = 0;
};
