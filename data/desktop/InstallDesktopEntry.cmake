# Installs the desktop entry at install time, when the prefix is known: a
# `cmake --install --prefix` may name another one than the configure did.
# Menus start the program through the entry's Exec line and look it up on
# their own PATH, which holds /usr/bin and /usr/local/bin but often not, say,
# ~/.local/bin; from any other folder the entry names the program by its
# full path.

# The Exec value that starts PROGRAM installed into BINDIR (absolute, or
# relative to PREFIX).
function(kestrin_desktop_exec prefix bindir program out)
  if(NOT IS_ABSOLUTE "${bindir}")
    set(bindir "${prefix}/${bindir}")
  endif()
  cmake_path(SET bindir NORMALIZE "${bindir}")
  string(REGEX REPLACE "(.)/+$" "\\1" bindir "${bindir}")
  if(bindir STREQUAL "/usr/bin" OR bindir STREQUAL "/usr/local/bin")
    set(${out} "${program}" PARENT_SCOPE)
    return()
  endif()
  set(path "${bindir}/${program}")
  if(path MATCHES "[\n\r]")
    message(FATAL_ERROR "The desktop entry cannot name a program whose path holds a line break: ${path}")
  endif()
  # A path with blanks or the shell's characters goes in double quotes,
  # inside which " ` $ and \ take a backslash; % is doubled for the field
  # codes, and the value's own escaping then doubles every backslash.
  if(path MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" path "${path}")
    set(path "\"${path}\"")
  endif()
  string(REPLACE "%" "%%" path "${path}")
  string(REPLACE "\\" "\\\\" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Installs ENTRY, whose Exec line names PROGRAM alone, into DATADIR's
# applications folder under the prefix of this install, with the Exec line
# the prefix needs. STAGING is a folder of the build tree for the result.
function(kestrin_install_desktop_entry entry program bindir datadir staging)
  kestrin_desktop_exec("${CMAKE_INSTALL_PREFIX}" "${bindir}" "${program}" exec)
  file(READ "${entry}" text)
  string(FIND "${text}" "\nExec=${program}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${entry} has no line Exec=${program}")
  endif()
  string(REPLACE "\nExec=${program}\n" "\nExec=${exec}\n" text "${text}")
  get_filename_component(name "${entry}" NAME)
  file(WRITE "${staging}/${name}" "${text}")
  if(NOT IS_ABSOLUTE "${datadir}")
    set(datadir "${CMAKE_INSTALL_PREFIX}/${datadir}")
  endif()
  file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE FILES "${staging}/${name}")
  # The install's manifest, which uninstalling reads, lists it too.
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()
