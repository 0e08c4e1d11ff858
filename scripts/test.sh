#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then the sanitizer build runs the
# tests made for it. CTest's summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
(cd build && ctest --output-on-failure --parallel "$(nproc)")
exec bash scripts/test-sanitize.sh
