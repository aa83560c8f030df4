// Cartoon mesh post-processing: end caps on the ribbon, the split into meshes and the mesh
// objects under the cartoon root.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

#include "meshing/MeshData.hpp"
#include "meshing/Splitting.hpp"

class PostProcessing {
public:
    // Position given to every cartoon mesh object.
    static inline const engine::Vector3 CENTER{0.0f, 0.0f, 0.0f};

    // The caps read the slab layout of RibbonGeometry (32 vertices per step) and append six
    // vertices and four triangles each; with no complete step in the lists they add nothing.
    static void AddFirstFrontalFace(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals,
                                    std::vector<int>& triangles, std::vector<engine::Color32>& colors);
    // Call after AddFirstFrontalFace: it finds the last step behind the first cap.
    static void AddLastFrontalFace(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals,
                                   std::vector<int>& triangles, std::vector<engine::Color32>& colors);

    // The scene-free part of building the cartoon meshes: both caps on the record (in place),
    // the split, and the log line "Numero de meshes : " with the count. The record's lists keep
    // their storage, so a caller that reuses the record spares the allocation next time.
    static std::vector<MeshData> CapAndSplit(MeshData& record, bool isGLIC);

    // CapAndSplit for a record that a build appends to segment by segment: each chunk leaves the
    // record once it has closed, so that the build of a long chain holds about one chunk of
    // vertices instead of all of them. The meshes and the log line are those of CapAndSplit on
    // the whole record. The record's triangles may use only vertices of their own segment
    // (the slabs of RibbonGeometry do).
    class CapAndSplitStream {
    public:
        explicit CapAndSplitStream(bool isGLIC) : isGLIC_(isGLIC) {}
        // After each segment, with its colours.
        void Grown(MeshData& record);
        // The caps and the rest of the split; the record is left empty (its storage kept).
        std::vector<MeshData> Finish(MeshData& record);

    private:
        bool isGLIC_;
        Splitting splitting_;
        int vertexBase_ = 0;
        bool started_ = false;
        bool haveFirst_ = false;
        std::array<engine::Vector3, 6> firstCorners_{};
        engine::Vector3 firstNormal_{0.0f};
        engine::Color32 firstColor_{};
    };

    // Caps, split (with UIData::isGLIC as it is now) and one mesh object per piece under
    // "RibbonObj", each tagged tag unless it is "" or "RibbonObj". The caps grow the caller's
    // lists. ss is not used.
    static void GenerateMeshes(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals,
                               std::vector<int>& triangles, std::vector<engine::Color32>& colors,
                               const std::vector<int>& ss, const std::string& tag, const std::string& gameobj);
    // The same on a record, which keeps its storage for the next build.
    static void GenerateMeshes(MeshData& record, const std::vector<int>& ss, const std::string& tag,
                               const std::string& gameobj);
    // One object named gameobj per mesh, children of the object tagged "RibbonObj", all drawn with
    // one new material of "Custom/Ribbons" and tagged tag (not "" or "RibbonObj", the root's);
    // then the root's local rotation becomes the identity.
    // Without that root nothing is made (logged).
    static void SubGenerateMeshes(std::vector<MeshData> meshes, const std::string& tag, const std::string& gameobj);

    // For every block of 16 vertices, a copy 0.6 along the inward normals with its own eight
    // triangles (a back face for a slab of that layout). Vertices after the last complete block
    // have no block of their own and are left alone.
    static void DuplicateVertices(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals,
                                  std::vector<int>& triangles, std::vector<engine::Color32>& colors);
};
