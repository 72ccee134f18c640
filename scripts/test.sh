#!/usr/bin/env bash
# Builds and runs every test: once in a normal build, once under AddressSanitizer and UBSan. A test that was
# skipped, because FUSE or an X server was missing, fails the command as a failed one does.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${CORVANE_JOBS:-$(nproc)} # fewer where the machine is shared
# A compiler cache, where the machine has one, lets several checkouts of the tree share their builds.
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_WERROR=ON -DBUILD_TESTING=ON "${launcher[@]}" >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs" --output-junit ctest-junit.xml)
scripts/check-tests-ran.sh build build/ctest-junit.xml
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCORVANE_WERROR=ON -DBUILD_TESTING=ON -DCORVANE_SANITIZE=ON "${launcher[@]}" \
    -DCORVANE_FUZZ=ON >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs" --output-junit ctest-junit.xml)
scripts/check-tests-ran.sh build-asan build-asan/ctest-junit.xml
# The Debian package, made from the normal build and checked as a user would install it.
scripts/check-package.sh build
