#!/bin/sh
# The desktop viewer headless on 1UBQ against the project's VRPN device server, which moves the
# haptic arm along the path in vrpn-demo-path.txt and presses its buttons. The viewer opens the
# "VRPN Client" window and adds the arm; the server prints every force it received.
#
#   scripts/vrpn-demo.sh [BUILD_FOLDER] [SCREENSHOT]     (default build/release, vrpn-demo.png)
#
# The arm starts with the atoms the selector picks at start; holding button 0 from 2 s to 4 s
# pulls them, a short click at 5 s selects the atom under the picker.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/release}
shot=${2:-vrpn-demo.png}
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
log=$(mktemp)
"$build/native/VeskVRPN/vrpn_test_server" --port "$port" --script "$here/scripts/vrpn-demo-path.txt" >"$log" &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$log"' EXIT
until grep -q '^ready' "$log"; do sleep 0.1; done
BRIMVALE_VRPN_SERVER="127.0.0.1:$port" BRIMVALE_VRPN_HAPTIC="Omni@127.0.0.1:$port" \
BRIMVALE_VRPN_MOUSE="device0@127.0.0.1:$port" \
  "$build/cli/brimvale" --scene Molecule --headless --file "$here/../shared/data/pdb/1ubq.pdb" \
  --press "VRPN" --press "VRPN Client/Omni@127.0.0.1:$port" --frames 900 --screenshot "$shot"
kill $server
wait $server 2>/dev/null || true
echo "Forces the server received (x y z), those above 0.001:"
grep '^force' "$log" | sed 's/^force //' | awk '{ if (sqrt($1*$1 + $2*$2 + $3*$3) > 0.001) print }'
echo "$(grep -c '^force' "$log") forces in all; screenshot in $shot"
