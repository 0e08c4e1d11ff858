#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; CTest's summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
cd build
exec ctest --output-on-failure --parallel "$(nproc)"
