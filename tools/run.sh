#!/usr/bin/env bash
# The main job: installs what is missing, builds, then starts the office host, which
# registers every component library that was built and lists what it registered.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup-deps.sh"
bash "$root/tools/build.sh" default
exec "$root/build/program/quoroffice" --list
