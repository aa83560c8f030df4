# Run inside the peer molecular viewer (pymol -q pymol_timing.py -- MODE FILE REPEATS), in a
# window: prints one "MODE_ms VALUE" line per measured repeat.
#   cartoon    load + show cartoon + first refresh, the object deleted between repeats
#   ballstick  frames of spheres + sticks (shader spheres), turned a degree each frame
#   memory     load + show cartoon + a few refreshes, then the process's peak resident memory
#              (one "memory_kB" line; REPEATS is the number of refreshes)
import re
import sys
import time

from pymol import cmd

mode, path, repeats = sys.argv[1], sys.argv[2], int(sys.argv[3])
cmd.viewport(1280, 720)
cmd.refresh()

if mode == "cartoon":
    for _ in range(repeats):
        start = time.perf_counter()
        cmd.load(path, "m")
        cmd.hide("everything")
        cmd.show("cartoon")
        cmd.refresh()
        print("cartoon_ms %.2f" % ((time.perf_counter() - start) * 1000.0), flush=True)
        cmd.delete("m")
elif mode == "ballstick":
    cmd.load(path, "m")
    cmd.hide("everything")
    cmd.show("sticks")
    cmd.show("spheres")
    cmd.set("sphere_scale", 0.25)
    cmd.set("stick_radius", 0.12)
    cmd.orient("m")
    cmd.refresh()
    for _ in range(5):  # shaders and buffers made
        cmd.turn("y", 1)
        cmd.refresh()
    for _ in range(repeats):
        start = time.perf_counter()
        cmd.turn("y", 1)
        cmd.refresh()
        print("ballstick_ms %.2f" % ((time.perf_counter() - start) * 1000.0), flush=True)
elif mode == "memory":
    cmd.load(path, "m")
    cmd.hide("everything")
    cmd.show("cartoon")
    for _ in range(max(1, repeats)):
        cmd.turn("y", 1)
        cmd.refresh()
    with open("/proc/self/status") as status:
        peak = re.search(r"^VmHWM:\s+(\d+) kB", status.read(), re.M).group(1)
    print("memory_kB %s" % peak, flush=True)
else:
    print("unknown mode " + mode, flush=True)
cmd.quit()
