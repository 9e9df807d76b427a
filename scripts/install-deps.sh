#!/bin/sh
# Installs what the build and the tests need, from Debian's packages only,
# and only what is missing.
set -e

missing=""
command -v pd >/dev/null 2>&1 || missing="$missing puredata-core"
[ -f /usr/include/pd/m_imp.h ] || missing="$missing puredata-dev"
command -v cmake >/dev/null 2>&1 || missing="$missing cmake"
command -v g++ >/dev/null 2>&1 || missing="$missing g++"
command -v make >/dev/null 2>&1 || missing="$missing make"
[ -f /usr/src/googletest/googletest/CMakeLists.txt ] || missing="$missing googletest libgtest-dev"
[ -f /usr/include/benchmark/benchmark.h ] || missing="$missing libbenchmark-dev"

[ -z "$missing" ] && exit 0

echo "installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing
