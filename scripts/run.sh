#!/usr/bin/env bash
# Installs what is missing, builds the program and the TNC simulator, and
# starts the program on COM1 with COM1 wired to the simulator, so it can be
# tried without a radio. Extra arguments replace the command line (COM1).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build/run -j2 --target corvel31 tnc-sim

# A configuration folder of the demo's own, so a real set-up in
# ~/.config/corvel31 is never touched.
demo="$PWD/build/demo-config"
mkdir -p "$demo/corvel31"
if [ ! -f "$demo/corvel31/system.ini" ]; then
    cat >"$demo/corvel31/system.ini" <<'INI'
; COM1 is the bundled TNC simulator, paced like a 9600 baud line.
[devices]
COM1=sim --baud 9600
[ports]
COM1:=9600,n,8,1,x
INI
fi

export XDG_CONFIG_HOME="$demo"
if [ $# -eq 0 ]; then
    set -- COM1
fi
exec build/run/bin/corvel31 "$@"
