#!/usr/bin/python3
"""Times scikit-image's marching cubes on a density grid written by `surface --grid OUT.dx`.

usage: /usr/bin/python3 bench/peers/marching_cubes.py GRID.dx [LEVEL] [SURFACE_JSON]

Prints one JSON object: the grid shape, the best of five timings, the vertex and triangle
counts; with the JSON line `surface` printed for the same grid, also ours and their ratios.
Needs Debian's python3-skimage (not part of ./test).
"""
import json
import sys
import time

import numpy as np
from skimage import measure


def read_dx(path):
    counts, values = None, []
    with open(path) as f:
        for line in f:
            if line.startswith("object 1 class gridpositions counts"):
                counts = tuple(int(v) for v in line.split()[-3:])
            elif line.startswith("object 3"):
                break
        for line in f:
            if line[:1].isalpha() or line.startswith("#"):
                break
            values.extend(float(v) for v in line.split())
    if counts is None or len(values) != counts[0] * counts[1] * counts[2]:
        sys.exit(f"{path}: not a grid of the expected size")
    # Data run with z fastest, as the array's last axis.
    return np.asarray(values, dtype=np.float32).reshape(counts)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    grid = read_dx(sys.argv[1])
    level = float(sys.argv[2]) if len(sys.argv) > 2 else 0.5
    best = None
    for _ in range(5):
        start = time.perf_counter()
        verts, faces, _, _ = measure.marching_cubes(grid, level=level)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    result = {"grid": list(grid.shape), "level": level, "seconds": round(best, 4),
              "vertices": int(len(verts)), "triangles": int(len(faces))}
    if len(sys.argv) > 3:
        with open(sys.argv[3]) as f:
            ours = json.loads(f.read())
        result["ours"] = {"seconds": ours["seconds"]["marchingCubes"], "vertices": ours["vertices"],
                          "triangles": ours["triangles"]}
        result["timeRatio"] = round(best / ours["seconds"]["marchingCubes"], 2)
        result["vertexDifference"] = round((ours["vertices"] - len(verts)) / len(verts), 5)
        result["triangleDifference"] = round((ours["triangles"] - len(faces)) / len(faces), 5)
    print(json.dumps(result))


if __name__ == "__main__":
    main()
