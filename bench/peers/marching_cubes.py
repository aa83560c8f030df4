#!/usr/bin/python3
"""Times scikit-image's marching cubes on a density grid written by `surface --grid OUT.dx`.

usage: /usr/bin/python3 bench/peers/marching_cubes.py GRID.dx [LEVEL] [SURFACE_JSON]
           [--rounds N] [--ours LABEL BENCH_BINARY BENCHMARK]...

Prints one JSON object: the grid shape, the median of the timings, the vertex and triangle
counts; with the JSON line `surface` printed for the same grid, also ours and their ratios.
With --ours, each round times scikit-image once and then runs each named Google Benchmark of
the given bench_surface binaries once (for instance MarchCubes/6VXX_0_5A_WithNormals/real_time),
in turn, so that all of them see the same load; medians and the ratios to scikit-image's follow.
Needs Debian's python3-skimage (not part of ./test).
"""
import argparse
import json
import os
import statistics
import subprocess
import time

import numpy as np
from skimage import measure


def read_dx(path):
    with open(path) as f:
        text = f.read()
    counts = None
    start = 0
    for line in text[: 1 << 16].splitlines(keepends=True):
        start += len(line)
        if line.startswith("object 1 class gridpositions counts"):
            counts = tuple(int(v) for v in line.split()[-3:])
        elif line.startswith("object 3"):
            break
    end = text.find("\nattribute", start)
    end = len(text) if end < 0 else end
    values = np.fromstring(text[start:end], dtype=np.float32, sep=" ")
    if counts is None or values.size != counts[0] * counts[1] * counts[2]:
        raise SystemExit(f"{path}: not a grid of the expected size")
    # Data run with z fastest, as the array's last axis.
    return values.reshape(counts)


def time_skimage(grid, level):
    start = time.perf_counter()
    verts, faces, _, _ = measure.marching_cubes(grid, level=level)
    return time.perf_counter() - start, len(verts), len(faces)


def time_ours(binary, benchmark):
    run = subprocess.run([binary, f"--benchmark_filter=^{benchmark}$", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True)
    if not run.stdout.strip():
        raise SystemExit(f"{binary}: {run.stderr.strip() or 'no output'}")
    runs = json.loads(run.stdout)["benchmarks"]
    if len(runs) != 1:
        raise SystemExit(f"{binary}: {len(runs)} benchmarks match {benchmark}")
    run = runs[0]
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
    return run["real_time"] * scale


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("grid")
    parser.add_argument("level", nargs="?", type=float, default=0.5)
    parser.add_argument("surface_json", nargs="?")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--ours", nargs=3, action="append", default=[], metavar=("LABEL", "BINARY", "BENCHMARK"))
    args = parser.parse_args()
    grid = read_dx(args.grid)
    seconds = {"scikit-image": []}
    for label, _, _ in args.ours:
        seconds[label] = []
    for _ in range(args.rounds):
        elapsed, vertices, triangles = time_skimage(grid, args.level)
        seconds["scikit-image"].append(elapsed)
        for label, binary, benchmark in args.ours:
            seconds[label].append(time_ours(binary, benchmark))
    best = statistics.median(seconds["scikit-image"])
    result = {"grid": list(grid.shape), "level": args.level, "seconds": round(best, 4),
              "vertices": int(vertices), "triangles": int(triangles),
              "loadAverage": round(os.getloadavg()[0], 1)}
    if args.ours:
        result["rounds"] = {label: [round(t, 4) for t in times] for label, times in seconds.items()}
        result["medians"] = {label: round(statistics.median(times), 4) for label, times in seconds.items()}
        result["scikitImageOver"] = {label: round(best / statistics.median(seconds[label]), 2)
                                     for label, _, _ in args.ours}
    if args.surface_json:
        with open(args.surface_json) as f:
            ours = json.loads(f.read())
        result["ours"] = {"seconds": ours["seconds"]["marchingCubes"], "vertices": ours["vertices"],
                          "triangles": ours["triangles"]}
        result["timeRatio"] = round(best / ours["seconds"]["marchingCubes"], 2)
        result["vertexDifference"] = round((ours["vertices"] - vertices) / vertices, 5)
        result["triangleDifference"] = round((ours["triangles"] - triangles) / triangles, 5)
    print(json.dumps(result))


if __name__ == "__main__":
    main()
