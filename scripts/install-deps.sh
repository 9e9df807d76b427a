#!/bin/sh
# Installs what the build needs, from Debian's packages only, and only what is
# missing. usage: install-deps.sh [externals]
# With "externals", only what building the Pd externals takes (make demo,
# make install, make dek); without, also GoogleTest and Google Benchmark for
# the tests and benchmarks. Pd's GUI (Debian's puredata or puredata-gui) is
# not needed by any of them.
set -e

missing=""
command -v pd >/dev/null 2>&1 || missing="$missing puredata-core"
[ -f /usr/include/pd/m_imp.h ] || missing="$missing puredata-dev"
command -v cmake >/dev/null 2>&1 || missing="$missing cmake"
command -v g++ >/dev/null 2>&1 || missing="$missing g++"
command -v make >/dev/null 2>&1 || missing="$missing make"
if [ "$1" != externals ]; then
    [ -f /usr/src/googletest/googletest/CMakeLists.txt ] || missing="$missing googletest libgtest-dev"
    [ -f /usr/include/benchmark/benchmark.h ] || missing="$missing libbenchmark-dev"
fi

[ -z "$missing" ] && exit 0

echo "installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing
