# Installs the build into a prefix outside the standard path, as the README
# suggests for ~/.local, and uninstalls it as the README says:
#
# - the desktop entry names the program by its full path, quoted as a
#   desktop entry quotes a path with blanks, passes its validator, and that
#   path starts the installed program;
# - the README's command removes every installed file through the install
#   manifest, leaving only folders;
# - for a table of prefixes, the Exec value is the program's name alone for
#   /usr and /usr/local and its full path, quoted and escaped, elsewhere,
#   and an entry with each value passes the validator.
#
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DSTAGE=... -DAPP_ID=... -DVERSION=... -P CheckPrefixInstall.cmake

include(${SOURCE_DIR}/data/desktop/InstallDesktopEntry.cmake)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)

set(failures "")
function(fail message)
  set(failures "${failures}\n- ${message}" PARENT_SCOPE)
endfunction()

# Whether the entry FILE passes the validator; the reasons go to VARIABLE.
function(validate file variable)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${file}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  set(said "${output}${errors}")
  if(NOT status EQUAL 0 OR said MATCHES "(error|warning): ")
    set(${variable} "status ${status}: ${said}" PARENT_SCOPE)
  else()
    set(${variable} "" PARENT_SCOPE)
  endif()
endfunction()

# A real install into a home folder whose name has a blank.
file(REMOVE_RECURSE ${STAGE})
set(prefix "${STAGE}/home u/.local")
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install --prefix failed (${status}):\n${errors}")
endif()
set(entry "${prefix}/share/applications/${APP_ID}.desktop")
file(STRINGS "${entry}" exec_lines REGEX "^Exec=")
if(NOT exec_lines STREQUAL "Exec=\"${prefix}/bin/kestrin\"")
  fail("the entry in ${prefix} starts ${exec_lines}, not \"${prefix}/bin/kestrin\"")
endif()
validate("${entry}" problems)
if(problems)
  fail("the entry in ${prefix} is not valid: ${problems}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY "${prefix}/bin/kestrin" --version
  RESULT_VARIABLE status OUTPUT_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output STREQUAL "kestrin ${VERSION}\n")
  fail("${prefix}/bin/kestrin --version gave status ${status} and \"${output}\"")
endif()

# The README's way to uninstall.
execute_process(COMMAND sh -c "xargs -d '\\n' rm -f -- < install_manifest.txt"
  WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE status ERROR_VARIABLE errors)
file(GLOB_RECURSE left LIST_DIRECTORIES false "${STAGE}/*")
if(NOT status EQUAL 0 OR left)
  fail("uninstalling through install_manifest.txt failed (${status}: ${errors}) or left files: ${left}")
endif()

# The Exec value for other prefixes and folders: prefix, bin folder, Exec.
set(cases
  "/usr|bin|kestrin"
  "/usr/local/|bin|kestrin"
  "/opt/kestrin|/usr/bin|kestrin"
  "/usr|../opt/bin|/opt/bin/kestrin"
  "/home/u/.local|bin|/home/u/.local/bin/kestrin"
  "/srv/100%|bin|/srv/100%%/bin/kestrin"
  "/home/o'neil (old)|bin|\"/home/o'neil (old)/bin/kestrin\""
  "/opt/$x\\`y`|bin|\"/opt/\\\\$x\\\\\\\\\\\\`y\\\\`/bin/kestrin\"")
file(READ ${BUILD_DIR}/data/${APP_ID}.desktop template)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 case_prefix)
  list(GET case 1 case_bindir)
  list(GET case 2 expected)
  kestrin_desktop_exec("${case_prefix}" "${case_bindir}" kestrin exec)
  if(NOT exec STREQUAL expected)
    fail("for ${case_bindir} under ${case_prefix} the Exec value is ${exec}, not ${expected}")
  endif()
  string(REPLACE "\nExec=kestrin\n" "\nExec=${exec}\n" text "${template}")
  file(WRITE ${STAGE}/case/${APP_ID}.desktop "${text}")
  validate(${STAGE}/case/${APP_ID}.desktop problems)
  if(problems)
    fail("an entry with Exec=${exec} is not valid: ${problems}")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "The prefix install is not right:${failures}")
endif()
message(STATUS "A prefix install names its program by path and uninstalls cleanly")
