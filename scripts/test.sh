#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the full build's tests, then the core tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 600)
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVUDED21_CORE_ONLY=ON -DVUDED21_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)" --target core_tests
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j"$(nproc)" -R '^[A-Za-z0-9_]+\.' --timeout 300)
