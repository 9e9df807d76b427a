# 64-bit ARM Linux (Debian's arm64: Raspberry Pi 3 and later with a 64-bit
# system, arm64 laptops and servers).
# usage: cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64.cmake
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KOVA_TRIPLET aarch64-linux-gnu)
set(KOVA_DEBIAN_ARCH arm64)
set(KOVA_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake)
