#!/usr/bin/env bash
# Prepares a small interactive simulation of ubiquitin (1UBQ without its waters) for the IMD
# client: topology, a short minimisation and the md run input imd.tpr, plus 1ubq-imd.pdb, the
# minimised structure with the simulation's atom order for the viewer to load.
# Usage: scripts/imd-1ubq.sh OUTPUT_FOLDER [PDB_FILE]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$1"
pdb="${2:-$here/../../shared/data/pdb/1ubq.pdb}"
mkdir -p "$out"
cd "$out"
gmx() { command gmx -quiet -nocopyright "$@" > "$1.log" 2>&1 || { cat "$1.log" >&2; exit 1; }; }

grep -v -e '^HETATM.*HOH' -e '^ATOM.*HOH' "$pdb" > dry.pdb
gmx pdb2gmx -f dry.pdb -o conf.gro -p topol.top -ff amber99sb-ildn -water none -ignh
gmx editconf -f conf.gro -o box.gro -c -d 1.5 -bt cubic

cat > em.mdp <<'MDP'
integrator    = steep
nsteps        = 200
emtol         = 500
cutoff-scheme = Verlet
coulombtype   = reaction-field
rcoulomb      = 1.0
rvdw          = 1.0
MDP
gmx grompp -f em.mdp -c box.gro -p topol.top -o em.tpr -maxwarn 1
gmx mdrun -s em.tpr -deffnm em -nt 2

# Long enough never to end on its own; the IMD client or a signal ends it.
cat > md.mdp <<'MDP'
integrator    = md
dt            = 0.002
nsteps        = 5000000
cutoff-scheme = Verlet
coulombtype   = reaction-field
rcoulomb      = 1.0
rvdw          = 1.0
constraints   = h-bonds
tcoupl        = v-rescale
tc-grps       = System
tau-t         = 0.1
ref-t         = 300
gen-vel       = yes
gen-temp      = 300
gen-seed      = 7
nstxout       = 0
nstvout       = 0
nstenergy     = 0
nstlog        = 0
IMD-group     = System
MDP
gmx grompp -f md.mdp -c em.gro -p topol.top -o imd.tpr -maxwarn 1
gmx editconf -f em.gro -o 1ubq-imd.pdb
echo "$out/imd.tpr"
