# Installs the build into a fresh folder through DESTDIR, as a packager does,
# and checks the tree as a desktop sees it: exactly the expected files, both
# programs answering --version with the one version and without a display,
# the desktop entry (starting the program by name, as it is on the path) and
# the metainfo passing their validators, the icon at every theme size, and
# both compressed manual pages rendering without a warning.
#
# cmake -DBUILD_DIR=... -DSTAGE=... -DAPP_ID=... -DVERSION=... -P CheckInstallTree.cmake

set(failures "")
function(fail message)
  set(failures "${failures}\n- ${message}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${STAGE})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${errors}")
endif()
set(usr ${STAGE}/usr)

# The whole tree, nothing more: no test, benchmark, static library or
# build-time tool, and nothing outside the prefix.
set(sizes 16 24 32 48 64 128 256)
set(expected
  usr/bin/kestrin
  usr/bin/kestrin-file
  usr/share/applications/${APP_ID}.desktop
  usr/share/doc/kestrin/changelog.Debian.gz
  usr/share/doc/kestrin/copyright
  usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
  usr/share/lintian/overrides/kestrin
  usr/share/man/man1/kestrin-file.1.gz
  usr/share/man/man1/kestrin.1.gz
  usr/share/metainfo/${APP_ID}.metainfo.xml)
foreach(size IN LISTS sizes)
  list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
file(GLOB_RECURSE installed RELATIVE ${STAGE} ${STAGE}/*)
list(SORT expected)
list(SORT installed)
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " shown "${installed}")
  fail("the installed files are not the expected ones:\n  ${shown}")
endif()

# Both programs answer without a display or a platform plugin chosen.
set(no_display ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)
foreach(program IN ITEMS kestrin kestrin-file)
  execute_process(COMMAND ${no_display} ${usr}/bin/${program} --version
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT output STREQUAL "${program} ${VERSION}\n")
    fail("${program} --version gave status ${status} and \"${output}\" (${errors}), not \"${program} ${VERSION}\"")
  endif()
endforeach()
execute_process(COMMAND ${no_display} ${usr}/bin/kestrin --help
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output MATCHES "--version")
  fail("kestrin --help gave status ${status} and \"${output}\" (${errors})")
endif()

# A validator passes when it exits 0 and prints no error or warning line.
# A macro, so that fail() reaches the script's own list.
macro(expect_valid what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  set(said "${output}${errors}")
  if(NOT status EQUAL 0 OR said MATCHES "(^|\n)(E|W): " OR said MATCHES "(error|warning): ")
    fail("${what} is not valid (status ${status}):\n${said}")
  endif()
endmacro()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
expect_valid("the desktop entry" ${DESKTOP_FILE_VALIDATE} ${usr}/share/applications/${APP_ID}.desktop)
file(STRINGS ${usr}/share/applications/${APP_ID}.desktop exec_lines REGEX "^Exec=")
if(NOT exec_lines STREQUAL "Exec=kestrin")
  fail("the desktop entry under /usr starts ${exec_lines}, not Exec=kestrin")
endif()
expect_valid("the metainfo" ${APPSTREAMCLI} validate --no-net ${usr}/share/metainfo/${APP_ID}.metainfo.xml)

file(READ ${usr}/share/metainfo/${APP_ID}.metainfo.xml metainfo)
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT metainfo MATCHES "<release version=\"${version_pattern}\" date=\"[0-9]+-[0-9]+-[0-9]+\"")
  fail("the metainfo has no release entry for ${VERSION}")
endif()

# Every theme size is a PNG of that size: the signature, then the header
# chunk's width and height.
foreach(size IN LISTS sizes)
  set(png ${usr}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(NOT EXISTS ${png})
    continue()
  endif()
  file(READ ${png} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 32 signature)
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT signature STREQUAL "89504e470d0a1a0a0000000d49484452" OR NOT width EQUAL size OR NOT height EQUAL size)
    fail("${png} is not a ${size}x${size} PNG (header ${header})")
  endif()
endforeach()

# The manual pages render without a warning from man or groff.
find_program(MAN man REQUIRED)
foreach(page IN ITEMS kestrin kestrin-file)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 ${MAN} --warnings -E UTF-8 -l ${usr}/share/man/man1/${page}.1.gz
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  string(TOUPPER "${page}(1)" title)
  string(FIND "${output}" "${title}" title_at)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "" OR NOT title_at EQUAL 0)
    fail("the manual page ${page}.1.gz does not render cleanly (status ${status}):\n${errors}")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "The install tree in ${STAGE} is not right:${failures}")
endif()
message(STATUS "The install tree in ${STAGE} is complete and valid")
