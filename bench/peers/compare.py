#!/usr/bin/python3
# Side-by-side timings of brimvale and its peers on the same files, in one run: the peer viewer
# (windowed under xvfb-run, on the same Mesa) and the peer structure library and its command-line
# tool. Prints medians and ratios (here / peer); the machine is shared, so only the ratios of one
# run compare. Run by bench/peers/run, which installs the peers and builds the release tree.
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
XVFB = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"]


def run(command, timeout=600, env=None):
    done = subprocess.run(command, capture_output=True, text=True, timeout=timeout, env=env)
    return done.returncode, done.stdout + done.stderr


def peer_viewer(mode, path, repeats, unit="ms"):
    env = dict(os.environ, PATH="/usr/bin:" + os.environ.get("PATH", ""))
    code, out = run(XVFB + ["pymol", "-q", os.path.join(HERE, "pymol_timing.py"), "--", mode, path, str(repeats)],
                    env=env, timeout=1800)
    values = [float(v) for v in re.findall(r"^%s_%s ([0-9.]+)" % (mode, unit), out, re.M)]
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


# 6VXX's atom records tiled on a lattice of copies 250 A apart up to `atoms` atoms, TER after each
# chain. Both readers take it as it is: serial numbers count 1 to 99,999 and start again (decimal,
# five columns), and each copy's chains get ids of their own from A-Z, a-z, 0-9 (cycling after
# 62 chains).
def tiled_entry(data, folder, atoms=1_000_000):
    records = []
    with open(os.path.join(data, "6vxx.pdb")) as source:
        for line in source:
            if line.startswith(("ENDMDL", "END ")) or line.strip() == "END":
                break
            if line.startswith(("ATOM  ", "HETATM", "TER")):
                records.append(line.rstrip("\n"))
    chains = sorted({line[21] for line in records if not line.startswith("TER")})
    ids = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    path = os.path.join(folder, "tiled.pdb")
    written = 0
    with open(path, "w") as out:
        out.write("HEADER    %-40s%-9s   TILE\n" % ("TILED COPIES OF 6VXX", "29-DEC-26"))
        copy = 0
        while written < atoms:
            dx, dy, dz = 250.0 * (copy % 4), 250.0 * ((copy // 4) % 4), 250.0 * (copy // 16)
            for line in records:
                if line.startswith("TER"):
                    out.write("TER\n")
                    continue
                if written == atoms:
                    break
                chain = ids[(copy * len(chains) + chains.index(line[21])) % len(ids)]
                x, y, z = float(line[30:38]) + dx, float(line[38:46]) + dy, float(line[46:54]) + dz
                out.write("%s%5d%s%s%s%8.3f%8.3f%8.3f%s\n" % (line[:6], written % 99999 + 1, line[11:21], chain,
                                                            line[22:30], x, y, z, line[54:]))
                written += 1
            copy += 1
        out.write("END\n")
    return path


# Peak resident memory of a process run to its end, in kB (its own, not its children's).
def peak_rss_kb(command, env=None):
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
    out = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    return process.returncode, out, float(usage.ru_maxrss)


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
    parser.add_argument("--only", default="", help="comma-separated rows: cartoon,ballstick,read,pdbinfo,memory")
    parser.add_argument("--memory-frames", type=int, default=100,
                        help="frames the app runs on the tiled entry (its cartoon is shown within 100)")
    parser.add_argument("--memory-atoms", type=int, default=1_000_000, help="atoms of the tiled entry of the memory row")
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

    if want("memory"):
        folder = tempfile.mkdtemp(prefix="brimvale_memory_")
        try:
            path = tiled_entry(data, folder, a.memory_atoms)
            here, peer = [], []
            for _ in range(a.runs):
                # Headless, the entry opened as the card's load button does, its default cartoon
                # built and shown for some frames (the server's thumbnails kept out of the folder).
                env = dict(os.environ, SDL_VIDEODRIVER="offscreen", XDG_DATA_HOME=folder)
                code, out, kb = peak_rss_kb([os.path.join(a.build, "cli", "brimvale"), "--data", folder, "--open",
                                             "TILE", "--headless", "--stats", "--frames", str(a.memory_frames)], env)
                if code != 0 or not re.search(r"^Load to first cartoon frame: [0-9.]+ ms", out, re.M):
                    sys.exit("brimvale on the tiled entry: no cartoon within the frames (exit %d):\n%s" % (code, out[-2000:]))
                here.append(kb / 1024.0)
                peer += [kb / 1024.0 for kb in peer_viewer("memory", path, 5, unit="kB")]
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        row("%d atoms (tiled 6VXX), cartoon: peak resident memory" % a.memory_atoms, here, peer, "MB")

    print()
    print("| what | here | peer, same run | ratio |")
    print("|---|---|---|---|")
    for what, here, peer, ratio, unit in rows:
        print("| %s | %.1f %s | %.1f %s | %.2f |" % (what, here, unit, peer, unit, ratio))


if __name__ == "__main__":
    main()
