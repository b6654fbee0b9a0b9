# The settings menu and the table of back-office forms open forms of most
# subsystem folders, so they stand above all of them, in menus/. No subsystem
# folder may include a header of menus/ (nor one of those names wherever it
# lies), or the arrows would run back up.
#
#   cmake -DSOURCE_DIR=<tree> -P menus_on_top.cmake
set(folders app common sale tender printing tabs reports catalogue backoffice exchange labels utilities)
set(found "")
foreach(folder IN LISTS folders)
  file(GLOB sources "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      if(line MATCHES "\"menus/" OR line MATCHES "/(back_office_forms|settings_menu)\\.h\"")
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
        string(APPEND found "\n  ${name}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "A subsystem folder includes the menus that stand above it:${found}")
endif()
message(STATUS "menus/ stands above every subsystem folder")
