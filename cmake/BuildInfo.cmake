# Release tag, revision and date for every deliverable's version line. Taken
# from git when the source is a checkout. A copy without git (an export)
# knows its tag alone and prints no revision: "kova version 0.1.0".
set(KOVA_TAG ${PROJECT_VERSION})
set(KOVA_SHA "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} describe --tags --abbrev=0
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE _tag RESULT_VARIABLE _tag_rc
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(_tag_rc EQUAL 0 AND _tag)
    set(KOVA_TAG ${_tag})
  endif()
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=7 HEAD
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE _sha RESULT_VARIABLE _sha_rc
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(_sha_rc EQUAL 0 AND _sha)
    set(KOVA_SHA ${_sha})
  endif()
endif()
# What a version line prints after "<class> version ": the tag and the
# revision in parentheses, or the tag alone. The tests' expected lines use it.
if(KOVA_SHA)
  set(KOVA_VERSION "${KOVA_TAG} (${KOVA_SHA})")
else()
  set(KOVA_VERSION "${KOVA_TAG}")
endif()
string(TIMESTAMP KOVA_DATE "%Y-%m-%d" UTC)
configure_file(${CMAKE_SOURCE_DIR}/src/common/build_info_values.h.in
  ${CMAKE_BINARY_DIR}/generated/build_info_values.h @ONLY)
# The tag alone, for the packaging steps of the Makefile.
file(WRITE ${CMAKE_BINARY_DIR}/kova_tag.txt "${KOVA_TAG}\n")
# The processor the externals are built for, as deken names it, for make dek:
# kova[v<tag>](Linux-<cpu>-32).dek (Pd's floats are 32 bits).
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" _cpu)
if(_cpu MATCHES "^(x86_64|amd64)$")
  set(KOVA_DEK_CPU amd64)
elseif(_cpu MATCHES "^i.86$")
  set(KOVA_DEK_CPU i386)
elseif(_cpu MATCHES "^(aarch64|arm64)")
  set(KOVA_DEK_CPU arm64)
elseif(_cpu MATCHES "^arm")
  # Debian's armhf (and its cross compiler) targets ARMv7.
  set(KOVA_DEK_CPU armv7)
else()
  set(KOVA_DEK_CPU ${_cpu})
endif()
file(WRITE ${CMAKE_BINARY_DIR}/kova_dek_arch.txt "Linux-${KOVA_DEK_CPU}-32\n")
