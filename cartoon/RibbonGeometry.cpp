// Secondary structure from torsions and records, and the cartoon's splines and slabs.
#include "cartoon/RibbonGeometry.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.hpp"

namespace {

using engine::Vector3;
using ResidueDictionary = RibbonGeometry::ResidueDictionary;

// Size of the block EmitStep writes. BuildList sizes its reservations with it, and PostProcessing
// finds the cap corners by their place in such a block.
constexpr int kStepVertices = 32;

// Looks an atom up; a missing one reads as zero and stops the caller's chain of reads.
bool ReadAtom(const ResidueDictionary& residue, const char* name, Vector3& position) {
    const auto it = residue.find(name);
    if (it == residue.end()) {
        position = Vector3(0.0f);
        return false;
    }
    position = it->second;
    return true;
}

bool ReadAtom(const std::vector<ResidueDictionary>& residues, int index, const char* name,
              Vector3& position) {
    // The sign is tested before the cast, which would turn -1 into a huge index. A residue outside
    // the list reads the same way as a missing atom.
    if (index < 0 || static_cast<size_t>(index) >= residues.size()) {
        position = Vector3(0.0f);
        return false;
    }
    return ReadAtom(residues[index], name, position);
}

Vector3 NegateX(const Vector3& v) { return Vector3(-v.x, v.y, v.z); }

// engine::Normalize, inline: the slabs normalise a dozen vectors per step, and an out-of-line
// call spills each of them through memory.
inline Vector3 Unit(const Vector3& v) {
    const float length = std::sqrt(glm::dot(v, v));
    // A vector too short to have a direction becomes zero instead of NaN, so coinciding spline
    // points cannot spread NaN through the mesh.
    return length > engine::kZeroLength ? v / length : Vector3(0.0f);
}

// A code list shorter than the residue list reads as coil, right-handed, past its end.
int CodeAt(const std::vector<int>& codes, int index, int fallback) {
    return index >= 0 && static_cast<size_t>(index) < codes.size() ? codes[index] : fallback;
}

float WidthFor(const RibbonSettings& settings, int ss) {
    // Any code other than 0, 1 or 2 takes the coil width, which keeps the array index in range.
    return ss >= 0 && ss <= 2 ? settings.ribbonWidth[ss] : settings.ribbonWidth[RibbonGeometry::COIL];
}

// Finds runs of consecutive residues whose torsions lie near one target point. The first six
// fields are its fixed settings: the target, the shortest run that counts, the code and handedness
// it writes, and which run start it uses. The last one, count, is the length of the run now open
// and goes back to 0 when a residue falls outside.
struct RunDetector {
    float phi;
    float psi;
    int minimum;
    int code;
    int handedness;
    bool sharesHelixStart;
    int count = 0;
};

}  // namespace

void RibbonGeometry::ResetSettings() {
    defaultSettings = RibbonSettings{};
}

// ---- Classification from torsions

float RibbonGeometry::CalculateTorsionalAngle(const Vector3& a1, const Vector3& a2,
                                              const Vector3& a3, const Vector3& a4, bool print) {
    // The angle about the axis a2-a3. P and Q are normal to the planes that a1 and a4 form with
    // the axis, and R is at right angles to Q, so atan2 measures P in the frame of Q and R. It
    // gives 0 when a1 and a4 lie on the same side and 180 when they lie opposite.
    const Vector3 A = a1 - a2;
    const Vector3 B = a4 - a3;
    const Vector3 C = a2 - a3;
    const Vector3 P = glm::cross(C, A);
    const Vector3 Q = glm::cross(C, B);
    const Vector3 R = glm::cross(C, Q);
    // Stays 360 when the points define no angle, for example with three of them in line. That is
    // at least 230 degrees from each target in AssignRuns, so such a residue joins no run.
    float result = 360.0f;
    const float q2 = glm::dot(Q, Q);
    const float r2 = glm::dot(R, R);
    if (q2 > 0.0f && r2 > 0.0f) {
        const float x = glm::dot(P, Q) / std::sqrt(q2);
        const float y = glm::dot(P, R) / std::sqrt(r2);
        if (std::fabs(x) > 0.01f || std::fabs(y) > 0.01f) result = std::atan2(y, x) * 57.29578f;
    }
    if (print) {
        char text[32];
        // to_chars writes no terminating zero, so the text is passed on with its length.
        const auto end = std::to_chars(text, text + sizeof text, result).ptr;
        engine::Log::Info(std::string_view(text, static_cast<size_t>(end - text)));
    }
    return result;
}

float RibbonGeometry::WeirdDistance(float x1, float y1, float x2, float y2) {
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    // A plain distance in the phi/psi plane, with no wrap at 180 degrees. The circles tested in
    // AssignRuns span only -140 to 160 on either axis, so a wrap would not change their result.
    return std::sqrt(dx * dx + dy * dy);
}

void RibbonGeometry::CalculateSecondaryStructures(const std::vector<ResidueDictionary>& residueDicts,
                                                  std::vector<int>& ss,
                                                  std::vector<int>& handedness) {
    const int n = static_cast<int>(residueDicts.size());
    // The first and last residue lack a neighbour and keep 90/90. The nearest target is (60, 45),
    // about 54 degrees away and outside the radius of 30, so they stay coil.
    std::vector<float> phi(n, 90.0f);
    std::vector<float> psi(n, 90.0f);
    // Held across residues: after a missing atom the later ones keep the previous residue's values.
    Vector3 cPrevious(0.0f), nitrogen(0.0f), alpha(0.0f), carbon(0.0f), nNext(0.0f);
    for (int i = 1; i < n - 1; ++i) {
        const bool complete = ReadAtom(residueDicts[i - 1], "C", cPrevious) &&
                              ReadAtom(residueDicts[i], "N", nitrogen) &&
                              ReadAtom(residueDicts[i], "CA", alpha) &&
                              ReadAtom(residueDicts[i], "C", carbon) &&
                              ReadAtom(residueDicts[i + 1], "N", nNext);
        if (!complete)
            engine::Log::Info("Ribbons::CalculateSecondaryStructures > Failed to get all the vectors.");
        phi[i] = CalculateTorsionalAngle(cPrevious, nitrogen, alpha, carbon);
        psi[i] = CalculateTorsionalAngle(nitrogen, alpha, carbon, nNext);
    }
    AssignRuns(phi, psi, ss, handedness);
}

void RibbonGeometry::AssignRuns(const std::vector<float>& phi, const std::vector<float>& psi,
                                std::vector<int>& ss, std::vector<int>& handedness) {
    const int n = static_cast<int>(std::min(phi.size(), psi.size()));
    ss.assign(n, COIL);
    handedness.assign(n, RHANDED);
    // The order matters for the two helix entries: when a right-handed run ends where a
    // left-handed one begins, the first entry writes its run before the second moves the shared
    // start. The targets are more than 60 degrees apart, so a residue can belong to one detector
    // at most.
    RunDetector detectors[3] = {
        {-60.0f, -45.0f, 3, HELIX, RHANDED, true},
        {60.0f, 45.0f, 3, HELIX, LHANDED, true},
        {-110.0f, 130.0f, 2, STRAND, RHANDED, false},
    };
    // The two helix detectors share one run start, as the classification always did: a
    // right-handed run starting at j hides a left-handed run ending at j.
    int helixStart = 0;
    int strandStart = 0;
    for (int j = 0; j < n; ++j) {
        for (RunDetector& d : detectors) {
            int& start = d.sharesHelixStart ? helixStart : strandStart;
            // The last residue never belongs to a run, so a run still open there is closed inside
            // the loop and no extra pass is needed afterwards.
            const bool belongs = j < n - 1 && WeirdDistance(phi[j], psi[j], d.phi, d.psi) < 30.0f;
            if (belongs) {
                if (d.count == 0) start = j;
                ++d.count;
            } else {
                // A run is written only once it has ended, over the half-open range from start to
                // j. A helix run at residues 1, 2 and 3 is closed at j = 4 with count 3 and fills
                // exactly these; a run of two would leave them coil.
                if (d.count >= d.minimum && j > start) {
                    for (int k = start; k < j; ++k) {
                        ss[k] = d.code;
                        handedness[k] = d.handedness;
                    }
                }
                d.count = 0;
            }
        }
        // Residue j starts as coil; if it is part of a run, the code is written over it at a later
        // j, when the run closes.
        ss[j] = COIL;
        handedness[j] = RHANDED;
    }
}

// Works in place from left to right, so a filled entry counts for the next test. Helix, strand,
// helix, strand becomes helix, helix, helix, strand: the strand pair is gone before it is looked
// at. Only the codes change; a filled residue keeps its entry in the handedness list.
void RibbonGeometry::FillSingleGaps(std::vector<int>& ss) {
    const int n = static_cast<int>(ss.size());
    for (int i = 0; i + 2 < n; ++i) {
        if (ss[i] == HELIX && ss[i + 2] == HELIX) ss[i + 1] = HELIX;
        if (ss[i] == STRAND && ss[i + 2] == STRAND) ss[i + 1] = STRAND;
    }
}

// ---- Classification from records

int RibbonGeometry::ComputeNbRes(const std::vector<std::string>& resChainList2,
                                 const std::string& chain) {
    int count = 0;
    for (const std::string& id : resChainList2)
        if (id == chain) ++count;
    return count;
}

std::vector<std::array<float, 4>> RibbonGeometry::FindHelix(const SecondaryStructureRecords& records,
                                                            const std::string& chain) {
    std::vector<std::array<float, 4>> helices;
    // The record and chain lists run in parallel; only their common length is read.
    const size_t count = std::min(records.ssHelixList.size(), records.helixChainList.size());
    for (size_t i = 0; i < count; ++i)
        if (records.helixChainList[i] == chain) helices.push_back(records.ssHelixList[i]);
    // The result is never empty: without a record for the chain it holds one of zeros, otherwise
    // the last record appears twice.
    if (helices.empty())
        helices.push_back({0.0f, 0.0f, 0.0f, 0.0f});
    else
        helices.push_back(helices.back());
    return helices;
}

std::vector<std::array<float, 2>> RibbonGeometry::FindStrand(const SecondaryStructureRecords& records,
                                                             const std::string& chain) {
    std::vector<std::array<float, 2>> strands;
    const size_t count = std::min(records.ssStrandList.size(), records.strandChainList.size());
    for (size_t i = 0; i < count; ++i)
        if (records.strandChainList[i] == chain) strands.push_back(records.ssStrandList[i]);
    if (strands.empty())
        strands.push_back({0.0f, 0.0f});
    else
        SortStrand(strands);
    return strands;
}

void RibbonGeometry::SortStrand(std::vector<std::array<float, 2>>& strands) {
    if (strands.empty()) return;
    // Exchange sort on purpose: which of two records with one start survives the de-duplication
    // below depends on this order. Strand records of one chain are few.
    for (size_t p = 0; p < strands.size(); ++p)
        for (size_t q = p; q < strands.size(); ++q)
            if (strands[q][0] < strands[p][0]) std::swap(strands[p], strands[q]);
    size_t i = 0;
    // The index stays put after an erase, so three or more records with the same start also shrink
    // to one, the last of them. Sorted records 5-9, 5-12 and 20-25 leave 5-12 and 20-25.
    while (i + 1 < strands.size()) {
        if (strands[i][0] == strands[i + 1][0])
            strands.erase(strands.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    // Repeats the last record, as FindHelix does.
    strands.push_back(strands.back());
}

void RibbonGeometry::CreateSSlist(const SecondaryStructureRecords& records, std::vector<int>& sslist,
                                  std::vector<int>& handedlist) {
    for (const std::string& chain : records.existingChain) {
        // The chain's length comes from counting its id in resChainList2, and the residues are
        // then numbered upwards from firstresnb, starting afresh for each chain.
        const int m = ComputeNbRes(records.resChainList2, chain);
        std::vector<std::array<float, 4>> helices = FindHelix(records, chain);
        std::vector<std::array<float, 2>> strands = FindStrand(records, chain);
        // The two cursors only move forwards, when x reaches the end of the current record, so the
        // records must come in ascending order. With firstresnb 1, a strand 4-6 and a helix 8-10,
        // residues 1 to 3 and 7 are coil. Strand is tested first, so it wins where the two
        // overlap.
        size_t h = 0;  // first remaining helix record
        size_t s = 0;  // first remaining strand record
        for (int x = records.firstresnb; x < records.firstresnb + m; ++x) {
            const float fx = static_cast<float>(x);
            int code = COIL;
            int hand = RHANDED;
            // A residue with no record left is coil, right-handed.
            if (s < strands.size() && strands[s][0] <= fx && fx < strands[s][1]) {
                code = STRAND;
            } else if (s < strands.size() && fx == strands[s][1]) {
                code = STRAND;
                ++s;
            } else if (h < helices.size() && helices[h][0] <= fx && fx < helices[h][1]) {
                code = HELIX;
                hand = helices[h][3] <= 5.0f && !records.guided ? RHANDED : LHANDED;
            } else if (h < helices.size() && fx == helices[h][1]) {
                code = HELIX;
                ++h;
            }
            sslist.push_back(code);
            handedlist.push_back(hand);
        }
    }
    // Both lists lose their first entry, so entry i describes the residue at position i + 1 and
    // the lists are one shorter than the residues counted. CodeAt covers the missing end with
    // coil.
    if (!sslist.empty()) sslist.erase(sslist.begin());
    if (!handedlist.empty()) handedlist.erase(handedlist.begin());
}

// ---- Control points

Vector3 RibbonGeometry::LinearComb(float k, const Vector3& u, float m, const Vector3& v) {
    return k * u + m * v;
}

void RibbonGeometry::AddControlPoints(const Vector3& caFirst, const Vector3& oxFirst,
                                      const Vector3& caNext, int ss, int handedness) {
    // A runs from one alpha carbon to the next and B is normal to the plane of A and the oxygen.
    // C, at right angles to both, is the part of the oxygen's direction perpendicular to A, and
    // the ribbon spreads along it.
    const Vector3 A = caNext - caFirst;
    Vector3 B = glm::cross(A, oxFirst - caFirst);
    Vector3 C = glm::cross(B, A);
    B = engine::Normalize(B);
    C = engine::Normalize(C);
    // Keeps the edges from swapping sides between residues; helices keep their twist.
    if (ss != HELIX && engine::Angle(flipTestV, C) > 90.0f) C = -C;

    Vector3 P = LinearComb(0.5f, caFirst, 0.5f, caNext);
    splineCenter.SetCPoint(3, P);
    // A helix has its centre moved off the chord between the alpha carbons, to the side given by
    // the handedness. The side points below start from the moved P, so the whole ribbon shifts
    // with it.
    if (ss == HELIX) {
        P = P + (settings->helixDiam * static_cast<float>(handedness)) * B;
        splineCenter.SetCPoint(3, P);
    }
    const float W = WidthFor(*settings, ss);
    // The edges lie W on either side of the centre, which makes the ribbon 2 * W wide at this
    // control point.
    splineSide1.SetCPoint(3, P + W * C);
    splineSide2.SetCPoint(3, P - W * C);
    // Kept for the flip test of the next pair, and as the side direction wherever
    // ConstructControlPoints extends the line without atoms.
    flipTestV = C;
}

void RibbonGeometry::ShiftControlPoints() {
    // All three splines must move together, or edges and centre would belong to different
    // residues. Point 3 has to be set again afterwards.
    splineSide1.ShiftBSplineCPoints();
    splineCenter.ShiftBSplineCPoints();
    splineSide2.ShiftBSplineCPoints();
}

void RibbonGeometry::ReadResiduePair(const std::vector<ResidueDictionary>& residueDicts, int first,
                                     int second) {
    // The reads stop at the first missing atom, and members not reached keep the values of the
    // previous pair. If O is missing, ox0 becomes zero and ca1 is still the old one.
    const bool complete = ReadAtom(residueDicts, first, "CA", ca0) &&
                          ReadAtom(residueDicts, first, "O", ox0) &&
                          ReadAtom(residueDicts, second, "CA", ca1);
    if (!complete) engine::Log::Info("Ribbons::ConstructControlPoints > Failed to get all the vectors.");
}

// Prepares the four control points of segment res in all three splines. Residue 0 fills the whole
// window, later calls shift it by one and add a point, so the calls must go up from 0 without
// gaps.
void RibbonGeometry::ConstructControlPoints(const std::vector<ResidueDictionary>& residueDicts,
                                            int res, int ss, int handedness) {
    const float W = WidthFor(*settings, ss);
    const int count = static_cast<int>(residueDicts.size());
    if (res == 0) {
        flipTestV = Vector3(0.0f);
        ReadResiduePair(residueDicts, 0, 1);
        AddControlPoints(ca0, ox0, ca1, ss, handedness);
        // The point of pair 0-1 is parked in slot 2, because AddControlPoints only writes slot 3,
        // which pair 1-2 needs next.
        splineSide1.CopyCPoints(3, 2);
        splineCenter.CopyCPoints(3, 2);
        splineSide2.CopyCPoints(3, 2);
        ReadResiduePair(residueDicts, 1, 2);
        AddControlPoints(ca0, ox0, ca1, ss, handedness);

        // The first points continue the line of points 2 and 3 backwards.
        p2 = splineCenter.GetCPoint(2);
        p3 = splineCenter.GetCPoint(3);
        // With centre points 2 and 3 at 4 and 6 along a line, point 1 becomes 2 and point 0
        // becomes 0. Their edges reuse the side direction of pair 1-2.
        p1 = LinearComb(2.0f, p2, -1.0f, p3);
        splineCenter.SetCPoint(1, p1);
        splineSide1.SetCPoint(1, p1 + W * flipTestV);
        splineSide2.SetCPoint(1, p1 - W * flipTestV);
        p0 = LinearComb(2.0f, p1, -1.0f, p2);
        splineCenter.SetCPoint(0, p0);
        splineSide1.SetCPoint(0, p0 + W * flipTestV);
        splineSide2.SetCPoint(0, p0 - W * flipTestV);
    } else {
        ShiftControlPoints();
        // With fewer than two residues left after res there is no pair to read, so the line
        // through points 1 and 2 is carried on by one equal step.
        if (count == res + 1 || count == res + 2) {
            p1 = splineCenter.GetCPoint(1);
            p2 = splineCenter.GetCPoint(2);
            p3 = LinearComb(2.0f, p2, -1.0f, p1);
            splineCenter.SetCPoint(3, p3);
            splineSide1.SetCPoint(3, p3 + W * flipTestV);
            splineSide2.SetCPoint(3, p3 - W * flipTestV);
        } else {
            ReadResiduePair(residueDicts, res + 1, res + 2);
            AddControlPoints(ca0, ox0, ca1, ss, handedness);
        }
    }
    // Done last, once all points of this segment are in place; the samples are evaluated from the
    // splines after this.
    splineSide1.UpdateMatrix3();
    splineCenter.UpdateMatrix3();
    splineSide2.UpdateMatrix3();
}

// ---- Samples and slabs

BSpline& RibbonGeometry::SplineFor(int n) {
    if (n == 0) return splineSide1;
    if (n == 1) return splineCenter;
    return splineSide2;
}

void RibbonGeometry::GenerateSpline(int n, std::vector<Vector3>& vertices) {
    BSpline& spline = SplineFor(n);
    // Samples run from t = 0 to at most 0.9; t = 1 is left to the start of the next segment. With
    // uspacing 5 the points are t = 0 and 0.5.
    vertices.push_back(spline.Feval(0.0f));
    for (int i = 1; i < 10; ++i)
        if (i % uspacing == 0) vertices.push_back(spline.Feval(0.1f * static_cast<float>(i)));
}

RibbonGeometry::Sample RibbonGeometry::EvaluateSample(float t) {
    const Vector3 s1 = splineSide1.Feval(t);
    const Vector3 sc = splineCenter.Feval(t);
    const Vector3 s2 = splineSide2.Feval(t);
    const Vector3 d = splineSide2.Deval(t);
    // The width of the ribbon crossed with the direction of travel along one edge gives the face
    // normal.
    const Vector3 normal = Unit(glm::cross(s1 - s2, d));
    // The mesh is built mirrored in x. The normal is mirrored with the points, so it stays
    // perpendicular to the surface.
    return {NegateX(s1), NegateX(sc), NegateX(s2), NegateX(normal)};
}

// One box piece between two samples: the face between the edges and the centre line, its copy
// displaced by the thickness with reversed normals, and the two side walls. No vertex is shared
// so that every face keeps flat normals.
void RibbonGeometry::EmitStep(const Sample& previous, const Sample& current, float push,
                              float pushNext, bool arrow, std::vector<Vector3>& vertices,
                              std::vector<Vector3>& normals, std::vector<int>& triangles) {
    const Vector3& c = previous.c;
    const Vector3& cp = current.c;
    const Vector3& n = previous.n;
    const Vector3& np = current.n;
    // Vectors from the centre line to the edges, at the near end and, with a p in the name, at the
    // far end. Their unit forms serve both to push the edges outwards and as wall normals.
    const Vector3 sa = previous.a - c;
    const Vector3 sap = current.a - cp;
    const Vector3 sb = previous.b - c;
    const Vector3 sbp = current.b - cp;
    const Vector3 ea = Unit(sa);
    const Vector3 eap = Unit(sap);
    const Vector3 eb = Unit(sb);
    const Vector3 ebp = Unit(sbp);
    const float T = settings->thickness;

    // A flat ribbon passes 0 for both pushes. In an arrowhead the near end is pushed further than
    // the far end, which gives the taper.
    const Vector3 a = previous.a + push * ea;
    const Vector3 ap = current.a + pushNext * eap;
    const Vector3 b = previous.b + push * eb;
    const Vector3 bp = current.b + pushNext * ebp;

    Vector3 wallA = ea, wallAp = eap, wallB = eb, wallBp = ebp;
    if (arrow) {
        // The walls of an arrowhead slant inwards along the step, so their normals are tilted
        // forwards by mixing in the step direction. They are worked out from the edges before the
        // push.
        const Vector3 dc = cp - c;
        const float dcLength = glm::length(dc);
        const auto wall = [&](const Vector3& s) {
            return Unit(dcLength * dc + (glm::length(s) + settings->arrowWidth) * s);
        };
        wallA = wall(sa);
        wallAp = wall(sap);
        wallB = wall(sb);
        wallBp = wall(sbp);
    }

    // Slots 0 to 11 are the half between edge a and the centre, 12 to 23 the half towards edge b,
    // and 24 to 31 the walls. In the halves each group of three corners is followed by its
    // displaced copy. The normals and kCorners below follow the same order, and so do the caps in
    // PostProcessing, so a slot can only be moved in all of them together.
    const Vector3 stepVertices[kStepVertices] = {
        a, ap, cp, a + T * n, ap + T * np, cp + T * np,
        a, cp, c, a + T * n, cp + T * np, c + T * n,
        b, bp, cp, b + T * n, bp + T * np, cp + T * np,
        b, cp, c, b + T * n, cp + T * np, c + T * n,
        a, ap, b, bp, a + T * n, ap + T * np, b + T * n, bp + T * np,
    };
    const Vector3 stepNormals[kStepVertices] = {
        n, np, np, -n, -np, -np,
        n, np, n, -n, -np, -n,
        n, np, np, -n, -np, -np,
        n, np, n, -n, -np, -n,
        wallA, wallAp, wallB, wallBp, wallA, wallAp, wallB, wallBp,
    };
    // Each triangle is wound the way its normals face: the ribbon is drawn from both sides and
    // lit by the normal turned towards the eye by the winding, so a triangle wound the other
    // way is lit from behind (the two halves of each face mirror each other across the centre
    // line, and each wall quad is two triangles).
    static constexpr int kCorners[36] = {
        0, 2, 1, 3, 4, 5, 6, 8, 7, 9, 10, 11, 12, 13, 14, 15, 17, 16, 18, 19, 20, 21, 23, 22,
        24, 28, 25, 25, 28, 29, 26, 27, 30, 30, 27, 31,
    };
    // Twelve triangles: eight for the two faces and four for the walls.
    int stepTriangles[36];
    // Counts every vertex emitted since the build began, not those now in the list, because
    // afterSegment may have taken finished chunks out of the record. Indices therefore run on over
    // the whole ribbon.
    const int base = vIndex;
    for (int i = 0; i < 36; ++i) stepTriangles[i] = base + kCorners[i];
    vertices.insert(vertices.end(), std::begin(stepVertices), std::end(stepVertices));
    normals.insert(normals.end(), std::begin(stepNormals), std::end(stepNormals));
    triangles.insert(triangles.end(), std::begin(stepTriangles), std::end(stepTriangles));
    vIndex = base + kStepVertices;
}

void RibbonGeometry::GenerateSlab(bool arrow, std::vector<Vector3>& vertices,
                                  std::vector<Vector3>& normals, std::vector<int>& triangles,
                                  RibbonBuild* samples) {
    // The samples are the spline points the slab evaluates anyway, from t = 0 up to t = 0.9.
    const auto keep = [samples](const Sample& sample) {
        // EvaluateSample has mirrored x already; mirroring again gives the stored samples the same
        // coordinates as those from GenerateSpline.
        samples->side1Samples.push_back(NegateX(sample.a));
        samples->centerSamples.push_back(NegateX(sample.c));
        samples->side2Samples.push_back(NegateX(sample.b));
    };
    Sample previous = EvaluateSample(0.0f);
    if (samples) keep(previous);
    // The arrowhead narrows by a tenth of its width per step, from the arrow width at t = 0.
    const float arrowWidth = settings->arrowWidth;
    // With arrowWidth 2 and uspacing 1 the push runs 2, 1.8, 1.6 and so on, reaching 0 after the
    // tenth step.
    float push = arrow ? arrowWidth : 0.0f;
    for (int i = 1; i <= 10; ++i) {
        // With uspacing 5 only i = 5 and i = 10 pass, which gives two steps.
        if (i % uspacing != 0) continue;
        const Sample current = EvaluateSample(0.1f * static_cast<float>(i));
        // The point at t = 1 is not kept, which matches the samples of GenerateSpline.
        if (samples && i < 10) keep(current);
        const float pushNext = arrow ? push - 0.1f * arrowWidth : 0.0f;
        EmitStep(previous, current, push, pushNext, arrow, vertices, normals, triangles);
        // The far end becomes the next near end, so each sample is evaluated once and neighbouring
        // steps meet exactly.
        previous = current;
        push = pushNext;
    }
}

void RibbonGeometry::GenerateFlatRibbon(std::vector<Vector3>& vertices, std::vector<Vector3>& normals,
                                        std::vector<int>& triangles) {
    GenerateSlab(false, vertices, normals, triangles);
}

void RibbonGeometry::GenerateArrowRibbon(std::vector<Vector3>& vertices,
                                         std::vector<Vector3>& normals, std::vector<int>& triangles) {
    GenerateSlab(true, vertices, normals, triangles);
}

// ---- One residue list

int RibbonGeometry::SpacingFor(int ribbonDetail) {
    // Details 1, 2 and 3 give 1, 2 and 5 steps per segment, any other value 10. Each spacing must
    // divide 10, otherwise the slab would stop short of t = 1 and leave a gap before the next
    // segment.
    switch (ribbonDetail) {
        case 1: return 10;
        case 2: return 5;
        case 3: return 2;
        default: return 1;
    }
}

// Builds one segment per residue up to n - 3: control points first, then samples and slab, then
// one colour for the new vertices, then the callback. The splines, flipTestV and vIndex are
// members carried from segment to segment, so one instance can run only one build at a time.
void RibbonGeometry::BuildList(const std::vector<ResidueDictionary>& residueDicts,
                               const std::vector<int>& ss, const std::vector<int>& handedness,
                               const RibbonColoring& coloring, RibbonBuild& out,
                               const RibbonSettings& buildSettings,
                               const std::function<void(MeshData&)>* afterSegment) {
    // Read from a copy of its own, so the build never sees the caller's instance change.
    const RibbonSettings own = buildSettings;
    // Points settings back at the defaults on every way out, the early return and exceptions
    // included. It is declared after own and so destroyed before it, which means settings never
    // points to a dead copy.
    struct Restore {
        const RibbonSettings*& settings;
        ~Restore() { settings = &RibbonGeometry::defaultSettings; }
    } restore{settings};
    settings = &own;
    // Cleared, not replaced: a caller that reuses out keeps its storage from build to build.
    out.side1Samples.clear();
    out.centerSamples.clear();
    out.side2Samples.clear();
    out.mesh.triangles.clear();
    out.mesh.vertices.clear();
    out.mesh.normals.clear();
    out.mesh.colors.clear();
    uspacing = SpacingFor(own.detail);
    // Left over from an earlier build, this state would change the first segment or the vertex
    // numbering.
    flipTestV = Vector3(0.0f);
    splineSide1 = BSpline(false);
    splineCenter = BSpline(false);
    splineSide2 = BSpline(false);
    vIndex = 0;

    const int n = static_cast<int>(residueDicts.size());
    // The first segment already needs the pairs 0-1 and 1-2, so a shorter list gives empty
    // results.
    if (n < 3) return;
    const size_t segments = static_cast<size_t>(n - 2);
    // With uspacing 5 a segment has 1 + 9 / 5 = 2 samples and 10 / 5 = 2 steps, which is 64
    // vertices.
    const size_t samplesPerSegment = 1 + 9 / static_cast<size_t>(uspacing);
    const size_t stepsPerSegment = 10 / static_cast<size_t>(uspacing);
    out.side1Samples.reserve(segments * samplesPerSegment);
    out.centerSamples.reserve(segments * samplesPerSegment);
    out.side2Samples.reserve(segments * samplesPerSegment);
    MeshData& mesh = out.mesh;
    if (own.renderMode != 0) {
        size_t vertexCount = segments * stepsPerSegment * kStepVertices + 12;  // + caps
        // A record split as it grows holds about one chunk and a few segments.
        if (afterSegment) vertexCount = std::min(vertexCount, size_t{80000});
        mesh.vertices.reserve(vertexCount);
        mesh.normals.reserve(vertexCount);
        mesh.colors.reserve(vertexCount);
        // Each step has 36 indices for its 32 vertices, and the two caps add 12 each.
        mesh.triangles.reserve(vertexCount / kStepVertices * 36 + 24);
    }

    for (int res = 0; res <= n - 3; ++res) {
        const int code = CodeAt(ss, res, COIL);
        ConstructControlPoints(residueDicts, res, code, CodeAt(handedness, res, RHANDED));
        // Colour and arrowhead follow the residue before the segment (for the first: n - 2).
        const int r = res == 0 ? n - 2 : res - 1;
        // Segment 7 is thus coloured by residue 6, while its control points use the code of
        // residue 7.
        const int reference = CodeAt(ss, r, COIL);
        // The arrowhead marks the end of a strand: if residues 4 to 6 are strand and 7 is not, it
        // falls on segment 7.
        const bool arrowhead = reference == STRAND && CodeAt(ss, r + 1, COIL) != STRAND;

        // In mode 0 only the sample lists are filled: no mesh, no colours and no call of
        // afterSegment.
        if (own.renderMode == 0) {
            GenerateSpline(0, out.side1Samples);
            GenerateSpline(1, out.centerSamples);
            GenerateSpline(2, out.side2Samples);
            continue;
        }
        // The samples of GenerateSpline and the slab of GenerateArrowRibbon or
        // GenerateFlatRibbon in one pass over the splines.
        const size_t before = mesh.vertices.size();
        // A zero arrow width gives a flat slab, so the walls keep their straight normals.
        GenerateSlab(arrowhead && own.arrowWidth > 0.0f, mesh.vertices, mesh.normals, mesh.triangles, &out);

        engine::Color32 color;
        if (coloring.byChain) {
            color = coloring.chain;
            if (res >= 186 && coloring.divide) {
                // The sum is taken as an int and wrapped by hand: 200 becomes 300 % 256 = 44.
                color.g = static_cast<std::uint8_t>((color.g + 100) % 256);
                color.b = static_cast<std::uint8_t>((color.b + 100) % 256);
            }
        } else if (reference == STRAND) {
            color = coloring.strand;
        } else if (reference == HELIX) {
            color = coloring.helix;
        } else {
            color = coloring.coil;
        }
        // One colour per vertex the slab emitted, whatever the sample spacing. (A plain loop:
        // filling through insert reassembles the colour byte by byte at every element.)
        const size_t first = mesh.colors.size();
        // Keeps the colours parallel to the vertices, which the caps check by comparing the sizes.
        mesh.colors.resize(first + (mesh.vertices.size() - before));
        engine::Color32* segmentColors = mesh.colors.data() + first;
        for (size_t i = 0, count = mesh.colors.size() - first; i < count; ++i) segmentColors[i] = color;
        // Comes after the colours, so the callback sees complete lists. It may shorten the record,
        // which is why the sizes and the colour pointer are taken afresh for each segment.
        if (afterSegment) (*afterSegment)(mesh);
    }
}
