# What the two ARM toolchain files share: Debian's cross compiler for
# KOVA_TRIPLET, and the target's Debian Pd run by qemu (KOVA_QEMU) from
# KOVA_SYSROOT for the tests. scripts/install-cross.sh installs both; the
# sysroot is build-sysroots/<Debian architecture> of the source tree unless
# -DKOVA_SYSROOT=... names another.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${KOVA_TRIPLET}-g++)
# GoogleTest's build also enables C.
set(CMAKE_C_COMPILER ${KOVA_TRIPLET}-gcc)

if(NOT KOVA_SYSROOT)
  get_filename_component(KOVA_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../build-sysroots/${KOVA_DEBIAN_ARCH} ABSOLUTE)
endif()
set(KOVA_SYSROOT ${KOVA_SYSROOT} CACHE PATH "Root of the target's Debian Pd and libraries, for the tests under qemu")
# -L: the target's dynamic loader and libraries come from the sysroot.
set(CMAKE_CROSSCOMPILING_EMULATOR ${KOVA_QEMU} -L ${KOVA_SYSROOT})
