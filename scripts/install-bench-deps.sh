#!/usr/bin/env bash
# Installs, on top of the build's packages, what the benchmarks compare against.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if ! dpkg-query -W -f='${Status}' python3-ete3 2>/dev/null | grep -q "install ok installed"; then
    if [ "$(id -u)" -eq 0 ]; then run_as_root=(); else run_as_root=(sudo); fi
    export DEBIAN_FRONTEND=noninteractive
    "${run_as_root[@]}" apt-get update
    "${run_as_root[@]}" apt-get install -y --no-install-recommends python3-ete3
fi
