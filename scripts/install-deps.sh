#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the demo need.
# Skips what is already there; runs without a terminal.
set -euo pipefail

packages=(
    qt6-base-dev qt6-tools-dev qt6-base-dev-tools libqt6opengl6-dev # Qt 6 Widgets and .ui loading
    cmake ninja-build g++ libgtest-dev                             # build and tests
    dpkg-dev desktop-file-utils groff-base                         # the .deb and its files' checks
    direwolf                                                       # the soundcard TNC of the on-air tests
    libcups2-dev                                                   # printing through CUPS
    cups-daemon cups-client cups-core-drivers                      # the print server the tests start
    clang-14 libclang-rt-14-dev                                    # libFuzzer targets (scripts/fuzz.sh)
)
if [ "${CORVEL_BENCH:-0}" = 1 ]; then
    packages+=(picocom) # the benchmark's baseline terminal
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
