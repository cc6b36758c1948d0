# The hardening a program that asks for a password should carry, in the
# builds users run: Release, RelWithDebInfo (scripts/run.sh) and MinSizeRel.
# Debug builds and the sanitizer and fuzzer builds keep their flags as they
# are: the sanitizers do the checking there, and fortified calls need
# optimisation.
#
#   stack protector on every function with arrays or addresses taken,
#   stack-clash probes, control-flow protection where the compiler has it,
#   fortified C library calls (the __*_chk forms), a position-independent
#   executable, and full RELRO with every symbol bound at start (BIND_NOW).

option(KESTRIN_HARDENING "Harden the optimised builds (Release, RelWithDebInfo, MinSizeRel)" ON)
if(NOT KESTRIN_HARDENING OR KESTRIN_SANITIZE OR KESTRIN_FUZZ)
  return()
endif()

include(CheckCXXCompilerFlag)

set(kestrin_hardening_compile -fstack-protector-strong)
foreach(flag IN ITEMS -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "KESTRIN_HAS${flag}" has_flag)
  check_cxx_compiler_flag(${flag} ${has_flag})
  if(${has_flag})
    list(APPEND kestrin_hardening_compile ${flag})
  endif()
endforeach()
# A compiler that defines its own level would warn about a second definition.
list(APPEND kestrin_hardening_compile -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)

set(kestrin_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
set(kestrin_executable "$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>")
add_compile_options("$<${kestrin_optimised}:${kestrin_hardening_compile}>")
# Qt's targets already compile everything as position-independent code (-fPIC,
# which Qt asks for instead of -fPIE); the executables are linked as PIE.
add_link_options("$<${kestrin_optimised}:-Wl,-z,relro,-z,now>"
                 "$<$<AND:${kestrin_optimised},${kestrin_executable}>:-pie>")
