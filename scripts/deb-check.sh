#!/usr/bin/env bash
# Builds the .deb from a finished build folder (default build/werror),
# installs it with apt so that Debian's packages bring its dependencies,
# checks what it put in place, runs the installed /usr/bin/corvel31 through
# the program's option tests (--help, --version, --list-ports, no display,
# and a start offscreen against the installed simulator), and removes it.
# Run by scripts/test.sh; uses sudo when not run as root.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/werror}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

if dpkg-query -W -f='${Status}' corvel31 2>/dev/null | grep -q "install ok installed"; then
    echo "deb-check: corvel31 is installed on this machine already; this check would" \
        "replace and then remove it. Remove it first: $sudo apt-get remove corvel31" >&2
    exit 1
fi

rm -rf "$build/package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build/package" >/dev/null
deb=$(echo "$PWD/$build"/package/corvel31_*.deb)
echo "deb-check: $(basename "$deb"), Depends: $(dpkg-deb -f "$deb" Depends)"

remove() { $sudo apt-get remove -y -q corvel31 >/dev/null; }
trap remove EXIT
# The package lists are fetched only when a dependency is not there yet.
if ! $sudo apt-get install -y -q --no-install-recommends "$deb" >/dev/null 2>&1; then
    $sudo apt-get update -q >/dev/null
    $sudo apt-get install -y -q --no-install-recommends "$deb" >/dev/null
fi

installed=$(dpkg -L corvel31)
for file in /usr/bin/corvel31 /usr/bin/tnc-sim /usr/share/applications/corvel31.desktop \
    /usr/share/icons/hicolor/48x48/apps/corvel31.png \
    /usr/share/icons/hicolor/256x256/apps/corvel31.png \
    /usr/share/man/man1/corvel31.1 /usr/share/man/man1/tnc-sim.1; do
    grep -qx "$file" <<<"$installed" || { echo "deb-check: the package has no $file" >&2; exit 1; }
done
/usr/bin/corvel31 --version

# The simulator must be the installed one, found beside the program.
env -u CORVEL_TNC_SIM CORVEL31_PROGRAM=/usr/bin/corvel31 \
    "$build/bin/program_options_test" --gtest_brief=1

trap - EXIT
remove
if [ -e /usr/bin/corvel31 ] || [ -e /usr/bin/tnc-sim ]; then
    echo "deb-check: apt-get remove left the programs behind" >&2
    exit 1
fi
echo "deb-check: installed, started offscreen against tnc-sim, removed"
