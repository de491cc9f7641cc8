#!/usr/bin/env bash
# Installs the Debian packages listed in tools/packages.txt that are not installed yet.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mapfile -t wanted < <(grep -v '^\s*#' "$here/packages.txt" | grep -v '^\s*$')
# One dpkg query for all packages: the installed ones are those it reports fully installed.
mapfile -t installed < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null |
    awk '$2 == "install" && $3 == "ok" && $4 == "installed" { print $1 }')
missing=()
for p in "${wanted[@]}"; do
    [[ " ${installed[*]} " == *" $p "* ]] || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
# A Chinese, Japanese and Korean font for the tests that need one, unpacked outside fontconfig's
# default paths: installed system-wide it would change every other test's font fallback.
testfonts=/opt/quor-test-fonts
if [ ! -e "$testfonts/wqy-microhei.ttc" ]; then
    tmp="$(mktemp -d)"
    chmod 755 "$tmp" # apt fetches as its own user
    # Without the package registry the other packages still install; the test says what it lacks.
    if (cd "$tmp" && apt-get download -qq fonts-wqy-microhei &&
        dpkg -x fonts-wqy-microhei_*.deb x); then
        $SUDO mkdir -p "$testfonts"
        $SUDO cp "$tmp"/x/usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$testfonts/"
    else
        echo "could not fetch fonts-wqy-microhei for the CJK font test" >&2
    fi
    rm -rf "$tmp"
fi
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
$SUDO apt-get update -qq
# slapd is for the tests' own servers: no system database or service of its own (services
# are refused while the packages install, unless the machine refuses them already).
if [[ " ${missing[*]} " == *" slapd "* ]]; then
    echo "slapd slapd/no_configuration boolean true" | $SUDO debconf-set-selections
    if [ ! -e /usr/sbin/policy-rc.d ]; then
        printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
        $SUDO chmod 755 /usr/sbin/policy-rc.d
        trap '$SUDO rm -f /usr/sbin/policy-rc.d' EXIT
    fi
fi
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
