# Checks that the programs users run are hardened and the test build is not
# touched, without a whole Release build in the test suite:
#
# - a one-file probe built with the project's hardening in Release carries,
#   by readelf, full RELRO with BIND_NOW, a position-independent executable,
#   fortified calls (__*_chk) and the stack protector; in Debug it has
#   neither BIND_NOW nor fortified calls;
# - the project configured for Release and RelWithDebInfo compiles every
#   source of kestrin and kestrin-file optimised with the hardening flags and
#   links both with them; configured for Debug with the sanitizers, none of
#   those flags appears and the sanitizers' do.
#
# cmake -DSOURCE_DIR=... -DOUTPUT=... -P CheckHardening.cmake

find_program(READELF readelf REQUIRED)
find_program(NINJA NAMES ninja ninja-build REQUIRED)

set(failures "")
function(fail message)
  set(failures "${failures}\n- ${message}" PARENT_SCOPE)
endfunction()

function(configure source binary)
  file(REMOVE_RECURSE ${binary})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${source} -B ${binary} -G Ninja -DCMAKE_MAKE_PROGRAM=${NINJA} ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Configuring ${source} into ${binary} failed:\n${output}${errors}")
  endif()
endfunction()

# The probe, as readelf sees it.
foreach(config IN ITEMS Release Debug)
  set(binary ${OUTPUT}/probe-${config})
  configure(${CMAKE_CURRENT_LIST_DIR}/hardening ${binary}
    -DCMAKE_BUILD_TYPE=${config} -DKESTRIN_SOURCE_DIR=${SOURCE_DIR})
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${binary}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR output MATCHES "warning")
    message(FATAL_ERROR "Building the probe in ${config} failed or warned:\n${output}${errors}")
  endif()
  execute_process(COMMAND ${READELF} -W --dynamic --symbols --program-headers ${binary}/probe
    OUTPUT_VARIABLE elf RESULT_VARIABLE status)
  set(bind_now "\\(FLAGS\\)[^\n]*BIND_NOW")
  set(now "\\(FLAGS_1\\)[^\n]*NOW")
  set(pie "\\(FLAGS_1\\)[^\n]*PIE")
  set(relro "GNU_RELRO")
  set(fortified "__(s?printf|snprintf)_chk")
  set(protector "__stack_chk_fail")
  if(config STREQUAL "Release")
    foreach(property IN ITEMS bind_now now pie relro fortified protector)
      if(NOT elf MATCHES "${${property}}")
        fail("the Release probe lacks ${property} (${${property}})")
      endif()
    endforeach()
  else()
    foreach(property IN ITEMS bind_now fortified)
      if(elf MATCHES "${${property}}")
        fail("the Debug probe has ${property}: the hardening reaches Debug builds")
      endif()
    endforeach()
  endif()
endforeach()

# The project's own commands for the two installed programs.
set(cases
  "Release|hardened|-DKESTRIN_SANITIZE=OFF"
  "RelWithDebInfo|hardened|-DKESTRIN_SANITIZE=OFF"
  "Debug|sanitized|-DKESTRIN_SANITIZE=ON")
set(hardened_compile "-O[123s]" "-fstack-protector-strong" "-D_FORTIFY_SOURCE=2")
# GCC and Clang have these two on x86-64; elsewhere the compiler may not.
if(CMAKE_HOST_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  list(APPEND hardened_compile "-fstack-clash-protection" "-fcf-protection")
endif()
set(hardened_link "-Wl,-z,relro,-z,now" " -pie ")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 config)
  list(GET case 1 expected)
  list(GET case 2 sanitize)
  set(binary ${OUTPUT}/project-${config})
  configure(${SOURCE_DIR} ${binary} -DCMAKE_BUILD_TYPE=${config} ${sanitize}
    -DKESTRIN_TESTS=OFF -DKESTRIN_BENCH=OFF)
  execute_process(COMMAND ${NINJA} -C ${binary} -t commands kestrin kestrin-file
    OUTPUT_VARIABLE commands RESULT_VARIABLE status)
  string(REPLACE ";" "," commands "${commands}")
  string(REPLACE "\n" ";" commands "${commands}")
  set(compiles 0)
  set(links 0)
  foreach(command IN LISTS commands)
    if(command MATCHES " -c [^ ]+\\.cpp$")
      math(EXPR compiles "${compiles} + 1")
      set(flags ${hardened_compile})
    elseif(command MATCHES " -o (src/kestrin|tools/kestrin-file/kestrin-file) ")
      math(EXPR links "${links} + 1")
      set(flags ${hardened_link})
    else()
      continue()
    endif()
    foreach(flag IN LISTS flags)
      if(expected STREQUAL "hardened" AND NOT command MATCHES "${flag}")
        fail("${config}: ${flag} is missing from\n  ${command}")
      elseif(expected STREQUAL "sanitized" AND command MATCHES "${flag}" AND NOT flag MATCHES "^-O")
        fail("${config}: ${flag} is in\n  ${command}")
      endif()
    endforeach()
    if(expected STREQUAL "sanitized" AND NOT command MATCHES "-fsanitize=address,undefined")
      fail("${config}: the sanitizers are missing from\n  ${command}")
    endif()
  endforeach()
  if(compiles LESS 10 OR NOT links EQUAL 2)
    fail("${config}: found ${compiles} compiles and ${links} links for kestrin and kestrin-file")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "The hardening is not right:${failures}")
endif()
message(STATUS "Release builds are hardened and the sanitizer build is as it was")
