# Sourced by the build and test scripts: the compiler cache lives outside the clone, so fresh
# clones on the same machine build warm.
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quor-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
export CCACHE_BASEDIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_NOHASHDIR=1
mkdir -p "$CCACHE_DIR"
# A miss then costs one compile: without depend mode ccache first runs the preprocessor to look
# the result up by its output, which adds about a sixth to every file of a cold build.
export CCACHE_DEPEND="${CCACHE_DEPEND:-1}"
# The test programs share a precompiled header, which ccache serves only with these.
# The shared precompiled headers carry a checksum of their inputs (tools/pch-compile.sh), which
# ccache hashes instead of the header: the header itself differs from clone to clone.
export CCACHE_PCH_EXTSUM=1
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
