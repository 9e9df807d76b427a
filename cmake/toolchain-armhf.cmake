# 32-bit ARM Linux with hardware floating point (Debian's armhf: ARMv7 and
# later, such as a Raspberry Pi 2 and later with a 32-bit system).
# usage: cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armhf.cmake
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(KOVA_TRIPLET arm-linux-gnueabihf)
set(KOVA_DEBIAN_ARCH armhf)
set(KOVA_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake)
