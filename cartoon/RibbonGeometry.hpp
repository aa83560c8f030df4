// The scene-free part of the cartoon: secondary structure from backbone torsions (or from the
// file's HELIX/SHEET records), and the ribbon's control points, samples and slabs. The scene
// component Ribbons is meant to derive from it, so that these read as Ribbons::HELIX,
// Ribbons::AddControlPoints, Ribbons::ribbonWidth, ...
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "cartoon/BSpline.hpp"
#include "meshing/MeshData.hpp"
#include "cartoon/SecondaryStructureRecords.hpp"
#include "engine/core/Math.hpp"
#include "model/ResidueDictionary.hpp"

// Segment colours of one build: by structure, or one chain colour (GetColorChain of the chain).
struct RibbonColoring {
    engine::Color32 helix{255, 0, 0, 255};
    engine::Color32 strand{0, 0, 255, 255};
    engine::Color32 coil{255, 255, 255, 255};
    bool byChain = false;  // UIData::ssColChain
    engine::Color32 chain{255, 255, 255, 255};
    bool divide = false;   // UIData::ssDivCol: from segment 186 on, green and blue + 100
};

// The geometry's settings. One build reads them from the instance it is given; the statics of
// RibbonGeometry name the fields of the shared instance the app's menus change.
struct RibbonSettings {
    int detail = 4;      // 1 -> spacing 10, 2 -> 5, 3 -> 2, else 1
    int renderMode = 1;  // 0: samples only, no slabs
    float helixDiam = 1.8f;
    float thickness = 0.3f;
    float arrowWidth = 1.8f;                    // 0: no arrowheads
    float ribbonWidth[3] = {1.5f, 1.7f, 0.3f};  // half-width by structure code
    bool operator==(const RibbonSettings&) const = default;
};

// What one residue list gives: the samples of the three splines (for the path nodes) and the
// slab mesh before its caps. The mesh lists are empty when the render mode is 0.
struct RibbonBuild {
    std::vector<engine::Vector3> side1Samples;
    std::vector<engine::Vector3> centerSamples;
    std::vector<engine::Vector3> side2Samples;
    MeshData mesh;
};

class RibbonGeometry {
public:
    // One residue: atom name -> position, in the residue dictionaries' frame.
    using ResidueDictionary = Molecule::Model::ResidueDictionary;

    // Structure codes and helix handedness.
    static constexpr int HELIX = 0;
    static constexpr int STRAND = 1;
    static constexpr int COIL = 2;
    static constexpr int LHANDED = -1;
    static constexpr int RHANDED = 1;

    // The shared settings, read by the builds that are given no others (the desktop menus
    // change them between builds), and their fields by name.
    static inline RibbonSettings defaultSettings;
    static inline int& RIBBON_DETAIL = defaultSettings.detail;
    static inline int& RENDER_MODE = defaultSettings.renderMode;
    static inline float& HELIX_DIAM = defaultSettings.helixDiam;
    static inline float& THICKNESS = defaultSettings.thickness;
    static inline float& ARROW_WIDTH = defaultSettings.arrowWidth;
    static inline float (&ribbonWidth)[3] = defaultSettings.ribbonWidth;
    static void ResetSettings();

    // Working state of the current build. The settings are the shared ones outside BuildList.
    const RibbonSettings* settings = &defaultSettings;
    BSpline splineSide1{false};
    BSpline splineCenter{false};
    BSpline splineSide2{false};
    engine::Vector3 flipTestV{0.0f};
    int uspacing = 1;
    int vIndex = 0;
    engine::Vector3 ca0{0.0f}, ox0{0.0f}, ca1{0.0f};
    engine::Vector3 p0{0.0f}, p1{0.0f}, p2{0.0f}, p3{0.0f};

    // ---- Classification from torsions
    // Dihedral in degrees (IUPAC sign), or 360 when undefined (collinear atoms).
    static float CalculateTorsionalAngle(const engine::Vector3& a1, const engine::Vector3& a2,
                                         const engine::Vector3& a3, const engine::Vector3& a4,
                                         bool print = false);
    // Plain distance in the (phi, psi) plane; angles do not wrap around.
    static float WeirdDistance(float x1, float y1, float x2, float y2);
    // Fills ss and handedness with one entry per residue.
    static void CalculateSecondaryStructures(const std::vector<ResidueDictionary>& residueDicts,
                                             std::vector<int>& ss, std::vector<int>& handedness);
    // The run detectors on given angles (first and last residue already set to 90, 90).
    static void AssignRuns(const std::vector<float>& phi, const std::vector<float>& psi,
                           std::vector<int>& ss, std::vector<int>& handedness);
    // Closes gaps of one residue inside helices and strands.
    static void FillSingleGaps(std::vector<int>& ss);

    // ---- Classification from the file's records (no path of the app uses it)
    static int ComputeNbRes(const std::vector<std::string>& resChainList2, const std::string& chain);
    static std::vector<std::array<float, 4>> FindHelix(const SecondaryStructureRecords& records,
                                                       const std::string& chain);
    static std::vector<std::array<float, 2>> FindStrand(const SecondaryStructureRecords& records,
                                                        const std::string& chain);
    static void SortStrand(std::vector<std::array<float, 2>>& strands);
    // Appends to sslist and handedlist, then drops their first entry.
    static void CreateSSlist(const SecondaryStructureRecords& records, std::vector<int>& sslist,
                             std::vector<int>& handedlist);

    // ---- Ribbon geometry
    static engine::Vector3 LinearComb(float k, const engine::Vector3& u, float m,
                                      const engine::Vector3& v);
    void AddControlPoints(const engine::Vector3& caFirst, const engine::Vector3& oxFirst,
                          const engine::Vector3& caNext, int ss, int handedness);
    void ShiftControlPoints();
    void ConstructControlPoints(const std::vector<ResidueDictionary>& residueDicts, int res, int ss,
                                int handedness);
    // n: 0 edge 1, 1 centre, other edge 2.
    void GenerateSpline(int n, std::vector<engine::Vector3>& vertices);
    void GenerateFlatRibbon(std::vector<engine::Vector3>& vertices,
                            std::vector<engine::Vector3>& normals, std::vector<int>& triangles);
    void GenerateArrowRibbon(std::vector<engine::Vector3>& vertices,
                             std::vector<engine::Vector3>& normals, std::vector<int>& triangles);

    static int SpacingFor(int ribbonDetail);
    // The geometry of one residue list for codes already classified (and gap-filled): segments
    // 0 .. n - 3, their samples, slabs and one colour per slab vertex. out is cleared, not
    // replaced, so a caller that keeps it spares the allocation at the next build. Reads only
    // the given settings and its own state: builds of different geometries may run at once.
    // afterSegment, when given, runs on out.mesh after each segment's slab and colours, and may
    // take from its front what no later segment uses (the split of a long chain as it grows).
    void BuildList(const std::vector<ResidueDictionary>& residueDicts, const std::vector<int>& ss,
                   const std::vector<int>& handedness, const RibbonColoring& coloring,
                   RibbonBuild& out, const RibbonSettings& settings = defaultSettings,
                   const std::function<void(MeshData&)>* afterSegment = nullptr);

private:
    struct Sample {
        engine::Vector3 a, c, b, n;  // edge 1, centre, edge 2, face normal; x negated
    };
    Sample EvaluateSample(float t);
    void EmitStep(const Sample& previous, const Sample& current, float push, float pushNext,
                  bool arrow, std::vector<engine::Vector3>& vertices,
                  std::vector<engine::Vector3>& normals, std::vector<int>& triangles);
    // With samples, also appends the three splines' samples as GenerateSpline does.
    void GenerateSlab(bool arrow, std::vector<engine::Vector3>& vertices,
                      std::vector<engine::Vector3>& normals, std::vector<int>& triangles,
                      RibbonBuild* samples = nullptr);
    // "CA" and "O" of residue first, "CA" of residue second, into ca0, ox0, ca1.
    void ReadResiduePair(const std::vector<ResidueDictionary>& residueDicts, int first, int second);
    BSpline& SplineFor(int n);
};
