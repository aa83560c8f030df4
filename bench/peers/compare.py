#!/usr/bin/python3
# Side-by-side timings of brimvale and its peers on the same files, in one run: the peer viewer
# (windowed under xvfb-run, on the same Mesa) and the peer structure library and its command-line
# tool. Prints medians and ratios (here / peer); the machine is shared, so only the ratios of one
# run compare. Run by bench/peers/run, which installs the peers and builds the release tree.
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
XVFB = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"]


def run(command, timeout=600, env=None):
    done = subprocess.run(command, capture_output=True, text=True, timeout=timeout, env=env)
    return done.returncode, done.stdout + done.stderr


def peer_viewer(mode, path, repeats):
    env = dict(os.environ, PATH="/usr/bin:" + os.environ.get("PATH", ""))
    code, out = run(XVFB + ["pymol", "-q", os.path.join(HERE, "pymol_timing.py"), "--", mode, path, str(repeats)],
                    env=env)
    values = [float(v) for v in re.findall(r"^%s_ms ([0-9.]+)" % mode, out, re.M)]
    if not values:
        sys.exit("peer viewer gave no %s timings (exit %d):\n%s" % (mode, code, out[-2000:]))
    return values


def brimvale(build, data, args, pattern, runs):
    values = []
    for _ in range(runs):
        code, out = run(XVFB + [os.path.join(build, "cli", "brimvale"), "--data", data] + args)
        found = re.search(pattern, out, re.M)
        if code != 0 or not found:
            sys.exit("brimvale %s: no timing (exit %d):\n%s" % (" ".join(args), code, out[-2000:]))
        values.append(float(found.group(1)))
    return values


def process_ms(command, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        code, out = run(command)
        times.append((time.perf_counter() - start) * 1000.0)
        if code != 0:
            sys.exit("%s failed (exit %d):\n%s" % (" ".join(command), code, out[-2000:]))
    return times


def peer_library_ms(path, repeats):
    # Read, then the covalent contacts, as the peer's contact tool does with --cov.
    import gemmi

    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        st = gemmi.read_structure(path)
        st.setup_entities()
        ns = gemmi.NeighborSearch(st[0], st.cell, 5).populate()
        cs = gemmi.ContactSearch(4.0)
        cs.ignore = gemmi.ContactSearch.Ignore.Nothing
        cs.setup_atomic_radii(1.0, 0.4)  # covalent radii, 0.4 A of tolerance
        contacts = cs.find_contacts(ns)
        times.append((time.perf_counter() - start) * 1000.0)
    return times, len(contacts)


def bench_ms(build, name, filter_):
    code, out = run([os.path.join(build, "bench", name), "--benchmark_filter=" + filter_,
                     "--benchmark_format=json", "--benchmark_repetitions=5",
                     "--benchmark_report_aggregates_only=true"])
    if code != 0:
        sys.exit("%s failed:\n%s" % (name, out[-2000:]))
    report = json.loads(out[out.index("{"):])
    for b in report["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}[b["time_unit"]]
            return b["real_time"] * scale
    sys.exit("%s: no median in the report" % name)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(HERE, "..", "..", "build", "release"))
    parser.add_argument("--data", default=os.path.join(HERE, "..", "..", "..", "shared", "data", "pdb"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--only", default="", help="comma-separated rows: cartoon,ballstick,read,pdbinfo")
    a = parser.parse_args()
    data = os.path.abspath(a.data)
    rows = []
    only = set(filter(None, a.only.split(",")))

    def want(name):
        return not only or name in only

    def row(what, here, peer, unit="ms"):
        med_here, med_peer = statistics.median(here), statistics.median(peer)
        rows.append((what, med_here, med_peer, med_here / med_peer, unit))
        print("%-58s here %9.1f %s   peer %9.1f %s   ratio %.2f" % (what, med_here, unit, med_peer, unit,
                                                                   med_here / med_peer), flush=True)

    if want("cartoon"):
        here = brimvale(a.build, data, ["--open", "6VSB", "--stats", "--frames", "240"],
                        r"^Load to first cartoon frame: ([0-9.]+) ms", a.runs)
        peer = peer_viewer("cartoon", os.path.join(data, "6vsb.pdb"), 5)
        row("6VSB: load command to first frame with the cartoon", here, peer)
    if want("ballstick"):
        here = brimvale(a.build, data, ["--open", "6VXX", "--representation", "ballstick", "--stats", "--frames", "200"],
                        r"^Frames shown as ballstick: \d+; frame time ms: mean [0-9.]+, median ([0-9.]+)", a.runs)
        peer = peer_viewer("ballstick", os.path.join(data, "6vxx.pdb"), 60)
        row("6VXX: one frame of balls and sticks (median)", here, peer)
    if want("read"):
        here = [bench_ms(a.build, "bench_model_load", "BM_Load_6vxx$")]
        peer, contacts = peer_library_ms(os.path.join(data, "6vxx.pdb"), 11)
        row("6VXX: read + build + bonds, in one process", here, peer)
    if want("pdbinfo"):
        here = process_ms([os.path.join(a.build, "cli", "pdbinfo"), os.path.join(data, "6vxx.pdb")], 11)
        peer = process_ms(["gemmi", "contact", "--cov=0.4", "--count", os.path.join(data, "6vxx.pdb")], 11)
        row("6VXX: pdbinfo process against the peer's contact --cov=0.4 --count", here, peer)

    print()
    print("| what | here | peer, same run | ratio |")
    print("|---|---|---|---|")
    for what, here, peer, ratio, unit in rows:
        print("| %s | %.1f %s | %.1f %s | %.2f |" % (what, here, unit, peer, unit, ratio))


if __name__ == "__main__":
    main()
