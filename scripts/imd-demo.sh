#!/usr/bin/env bash
# Shows the desktop viewer following a GROMACS simulation of ubiquitin: prepares the system,
# runs mdrun with IMD in a private network namespace (mdrun listens on every interface), and
# runs the viewer headless in the same namespace, connected through the "Pelorin Client"
# window, saving a screenshot. mdrun is stopped by its PID at the end, and a time-out kills it
# in any case.
# Usage: scripts/imd-demo.sh BRIMVALE_BINARY OUTPUT_FOLDER [FRAMES]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
binary="$(realpath "$1")"
out="$(realpath -m "$2")"
frames="${3:-600}"
if [ -z "${BRIMVALE_IN_NAMESPACE:-}" ]; then
  "$here/imd-1ubq.sh" "$out" > /dev/null
  exec unshare -n --map-root-user env BRIMVALE_IN_NAMESPACE=1 "$0" "$binary" "$out" "$frames"
fi
ip link set lo up
cd "$out"
rm -f imdforces.xvg
timeout -s KILL 300 gmx -quiet mdrun -s imd.tpr -deffnm imd -nt 2 -imdport 3000 -imdwait -imdpull -imdterm \
  -if imdforces.xvg > mdrun.out 2>&1 &
mdrun=$!
SDL_VIDEODRIVER=offscreen "$binary" --scene Molecule --headless --file "$out/1ubq-imd.pdb" \
  --press "Pelorin" --press "Pelorin Client/Connect" --frames "$frames" \
  --screenshot "$out/imd-demo.png" > viewer.out 2>&1 || echo "viewer exit code $?"
kill -TERM "$mdrun" 2>/dev/null || true
wait "$mdrun" 2>/dev/null || true
grep -c "PLN start" viewer.out | sed 's/^/client starts: /'
grep "readParticles" viewer.out | head -3
echo "screenshot: $out/imd-demo.png"
