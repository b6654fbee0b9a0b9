# Fails when PROGRAM names LIBRARY among the shared libraries it loads (its
# NEEDED entries): a program that prints through no CUPS queue has no reason
# to load libcups and the libraries that come with it.
#   cmake -DPROGRAM=path -DLIBRARY=libcups -P loads_no_library.cmake
execute_process(COMMAND readelf --dynamic "${PROGRAM}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "readelf could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]*\\]" loaded "${dynamic}")
if(NOT loaded)
  message(FATAL_ERROR "${PROGRAM} names no shared library: not what this check reads")
endif()
foreach(entry IN LISTS loaded)
  if(entry MATCHES "\\[${LIBRARY}[.]")
    message(FATAL_ERROR "${PROGRAM} loads ${LIBRARY}: ${entry}")
  endif()
endforeach()
