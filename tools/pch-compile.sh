#!/usr/bin/env bash
# Compiler launcher of the shared precompiled headers: compiles, then writes beside the header
# the checksum that ccache hashes in its place (pch_external_checksum). The header itself names
# every file it was made from by absolute path, so without the checksum a clone in another
# directory misses the cache for every file that uses it. The checksum covers what the header
# depends on: the command line and each input's contents, with the clone's root made relative.
set -euo pipefail
out=
dep=
args=("$@")
for ((i = 0; i < ${#args[@]} - 1; i++)); do
    case "${args[i]}" in
    -o) out="${args[i + 1]}" ;;
    -MF) dep="${args[i + 1]}" ;;
    esac
done
case "$out" in
*.gch) ;;
*) exec "$@" ;;
esac
# No checksum while the header is being made: ccache then hashes the header itself.
rm -f "$out.sum"
"$@"
# Without a base directory ccache relocates nothing, and the header itself serves.
[ -n "${CCACHE_BASEDIR:-}" ] || exit 0
root="$CCACHE_BASEDIR"
/usr/bin/python3 - "$root" "$dep" "$out.sum" "${args[@]}" <<'PY'
import hashlib, os, sys
root, dep, out, args = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
root = root.rstrip("/")
def local(text):
    return text.replace(root, ".")
h = hashlib.sha256(local("\0".join(args)).encode())
# "target: input input \" lines; every input, the system headers too.
text = open(dep).read().replace("\\\n", " ")
inputs = sorted(set(text.split(":", 1)[1].split()))
for name in inputs:
    data = open(name, "rb").read()
    path = os.path.abspath(name)
    if path.startswith(root + "/"):
        data = data.replace(root.encode(), b".")
    h.update(b"\0" + local(path).encode() + b"\0" + hashlib.sha256(data).digest())
with open(out + ".tmp", "w") as f:
    f.write(h.hexdigest() + "\n")
os.replace(out + ".tmp", out)
PY
