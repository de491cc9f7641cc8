#!/usr/bin/env bash
# The main job: installs what is missing, builds, starts the office host headless with an
# acceptor on a free loopback port, runs the Python examples over the remote bridge against it
# and stops the office again (an office of its own for each example).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup-deps.sh"
bash "$root/tools/build.sh" default
# Debian's interpreter: the bridge is built against its libpython, and the build puts the
# orv module into the program directory.
export PYTHONPATH="$root/build/program${PYTHONPATH:+:$PYTHONPATH}"
/usr/bin/python3 "$root/tools/officeprocess.py" "$root/build/program" -- \
    /usr/bin/python3 "$root/examples/dbase_query.py"
exec /usr/bin/python3 "$root/tools/officeprocess.py" "$root/build/program" -- \
    /usr/bin/python3 "$root/examples/presentation.py"
