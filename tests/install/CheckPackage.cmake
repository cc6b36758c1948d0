# Makes the Debian package from the build as `cpack -G DEB` does and checks
# it as Debian would: lintian reports no error and no warning, the changelog
# has an entry for this version, and the package asks for Qt's X11 and
# Wayland platform plugins.
#
# cmake -DBUILD_DIR=... -DOUTPUT=... -DVERSION=... -P CheckPackage.cmake

find_program(LINTIAN lintian REQUIRED)
find_program(DPKG_DEB dpkg-deb REQUIRED)

file(REMOVE_RECURSE ${OUTPUT})
execute_process(
  COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUTPUT}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(GLOB packages ${OUTPUT}/*.deb)
list(LENGTH packages count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack -G DEB failed (${status}) or made ${count} packages:\n${output}${errors}")
endif()

set(failures "")
function(fail message)
  set(failures "${failures}\n- ${message}" PARENT_SCOPE)
endfunction()

# Lintian warns that it should not run as root and carries on; only its tags
# count here.
execute_process(COMMAND ${LINTIAN} --fail-on error,warning --no-cfg ${packages}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR output MATCHES "(^|\n)[EW]: ")
  fail("lintian reports (status ${status}):\n${output}${errors}")
endif()

# The package is this version's first or later Debian revision, the newest
# entry of its changelog is the package's version, and it depends on both
# platform plugins.
execute_process(COMMAND ${DPKG_DEB} --field ${packages} Version Depends
  OUTPUT_VARIABLE fields RESULT_VARIABLE status)
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT fields MATCHES "Version: (${version_pattern}-[1-9][0-9]*)\n")
  fail("the package's version is not a revision of ${VERSION}:\n${fields}")
endif()
set(package_version ${CMAKE_MATCH_1})
foreach(plugin IN ITEMS qt6-qpa-plugins qt6-wayland)
  if(NOT fields MATCHES "Depends: (.*, )?${plugin}(,|\n| )")
    fail("the package does not depend on ${plugin}:\n${fields}")
  endif()
endforeach()

set(unpacked ${OUTPUT}/unpacked)
execute_process(COMMAND ${DPKG_DEB} --extract ${packages} ${unpacked} RESULT_VARIABLE status)
set(changelog ${unpacked}/usr/share/doc/kestrin/changelog.Debian.gz)
execute_process(COMMAND gzip -dc ${changelog} OUTPUT_VARIABLE entries RESULT_VARIABLE status)
string(FIND "${entries}" "kestrin (${package_version}) " at)
if(NOT status EQUAL 0 OR NOT at EQUAL 0)
  fail("${changelog} does not begin with an entry for ${package_version}:\n${entries}")
endif()

if(failures)
  message(FATAL_ERROR "The package ${packages} is not right:${failures}")
endif()
message(STATUS "The package ${packages} is clean")
