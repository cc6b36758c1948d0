# Checks that every translation is complete and current: none of its
# entries is unfinished, and lupdate, run over the sources on a copy, finds
# no text of the program's that the file lacks or holds no longer. Where a
# text stands in the sources (the <location> lines translators read) is left
# out of the comparison: an edit above a text moves its line, not its
# meaning.
#
# cmake -DLUPDATE=... -DSOURCE_DIR=... -DOUTPUT=... -DTS_FILES=a.ts;b.ts -P CheckTranslations.cmake

set(failures "")
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name ${ts} NAME)
  file(READ ${ts} original)
  string(FIND "${original}" "type=\"unfinished\"" unfinished)
  if(NOT unfinished EQUAL -1)
    string(APPEND failures "\n- ${name} has unfinished entries")
  endif()
  configure_file(${ts} ${OUTPUT}/${name} COPYONLY)
  execute_process(
    COMMAND ${LUPDATE} -no-obsolete -locations relative ${SOURCE_DIR}/src -ts ${OUTPUT}/${name}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}:\n${output}${errors}")
  endif()
  file(READ ${OUTPUT}/${name} updated)
  string(REGEX REPLACE "[ ]*<location [^>]*/>\n" "" original "${original}")
  string(REGEX REPLACE "[ ]*<location [^>]*/>\n" "" updated "${updated}")
  if(NOT updated STREQUAL original)
    string(APPEND failures "\n- ${name} is behind the sources: build the target update_translations and translate what is new")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "The translations are not complete:${failures}")
endif()
