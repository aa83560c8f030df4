// Streamlines traced through a grid of field vectors: from points of the last surface mesh, cell
// by cell along the vectors until the field is weak, the path leaves the grid or the line is at
// its length limit. The traced lines go to the field-line display.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class vecFieldLoader : public engine::Component {
public:
    static constexpr int MAX_POINTS = 299;
    static constexpr float MIN_STEP = 0.05f;  // a field vector at most this long ends the line

    // Field vectors per cell, x outermost, z innermost; positions are in cell units.
    class Grid {
    public:
        Grid(int x, int y, int z);

        int dim0 = 0, dim1 = 0, dim2 = 0;
        std::vector<engine::Vector3> _grid;

        engine::Vector3& at(int i, int j, int k) { return _grid[(static_cast<std::size_t>(i) * dim1 + j) * dim2 + k]; }
        const engine::Vector3& at(int i, int j, int k) const {
            return _grid[(static_cast<std::size_t>(i) * dim1 + j) * dim2 + k];
        }
        // A vector-field file: one "x y z" line per cell in the order of the grid. "" or why it
        // stopped; the cells read before the fault keep their vectors.
        std::string init(const std::string& vecFieldName);
        // The field vectors of the OpenDX reader on "LoadBox", except the last two layers of
        // each axis; computes them first when the reader has none for its grid.
        std::string init2();
        // 0 <= ceil(p) <= length on every axis.
        bool inside(const engine::Vector3& pos) const;
        // The points of one streamline from start, in cell units; empty when the start's cell
        // lies outside the grid.
        std::vector<engine::Vector3> Trace(const engine::Vector3& start) const;
        // Trace from (x, y, z), each point placed in the scene (see ToScene).
        std::vector<engine::Vector3> displayStreamline(float x, float y, float z, engine::Vector3 delta,
                                                       engine::Vector3 origin) const;
    };

    std::unique_ptr<Grid> grid;

    // Positions in cell units of a grid of spacing delta whose point (0, 0, 0) lies at origin in
    // the OpenDX reader's frame (the scene mirrored in x, MoleculeModel::Offset applied).
    static engine::Vector3 ToScene(const engine::Vector3& p, const engine::Vector3& delta, const engine::Vector3& origin);
    static engine::Vector3 ToGrid(const engine::Vector3& scene, const engine::Vector3& delta, const engine::Vector3& origin);

    // Traces one streamline from every tenth vertex of MoleculeModel::vertices (scene positions)
    // through a grid of X - 2 by Y - 2 by Z - 2 cells filled from the OpenDX field vectors, and
    // hands the lines to the field-line display in place of the ones shown. Returns "" or why
    // nothing was traced; lines holds what was traced.
    std::string CalcFieldline(int X, int Y, int Z, engine::Vector3 delta, engine::Vector3 origin);
    std::vector<std::vector<engine::Vector3>> lines;
};
