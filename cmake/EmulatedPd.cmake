# A cross build's tests run the target's own Pd, from the sysroot, through the
# emulator the toolchain file names. PD_EXECUTABLE is a script in the build
# folder that does so, so that every test and script that runs a Pd runs this
# one unchanged.
find_program(KOVA_TARGET_PD pd PATHS ${KOVA_SYSROOT}/usr/lib/puredata/bin NO_DEFAULT_PATH)
if(NOT KOVA_TARGET_PD)
  message(FATAL_ERROR "no Pd in ${KOVA_SYSROOT}/usr/lib/puredata/bin: "
    "scripts/install-cross.sh ${KOVA_DEBIAN_ARCH} ${KOVA_SYSROOT} unpacks it")
endif()
set(_command "")
foreach(_word ${CMAKE_CROSSCOMPILING_EMULATOR} ${KOVA_TARGET_PD})
  string(APPEND _command " '${_word}'")
endforeach()
set(PD_EXECUTABLE ${CMAKE_BINARY_DIR}/pd-emulated)
file(WRITE ${PD_EXECUTABLE} "#!/bin/sh\n# ${KOVA_DEBIAN_ARCH} Pd under emulation\nexec${_command} \"$@\"\n")
file(CHMOD ${PD_EXECUTABLE} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
