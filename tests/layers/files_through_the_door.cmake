# Every file and folder of the data directory, a share, the backup and the
# upgrade folder is reached through platform/files, which never follows a
# link nor waits on a pipe. A std::filesystem call that looks at, lists,
# sizes, cuts, moves, copies or removes an entry by name follows links, so
# none stands in the folders listed here; nor does a stream or Qt opening a
# file by name. Folders join the list as they are brought through the door.
#
#   cmake -DSOURCE_DIR=<tree> -P files_through_the_door.cmake
set(folders platform/db platform/devices platform/forms platform/print app sale tender tabs printing common reports utilities exchange fenmar backoffice catalogue labels menus programs gui gui/till gui/fenmar)
set(calls "exists|is_regular_file|is_directory|is_symlink|is_fifo|is_empty|status|symlink_status|file_size"
          "|resize_file|remove|remove_all|rename|copy|copy_file|create_directory|create_directories"
          "|directory_iterator|recursive_directory_iterator|last_write_time|permissions|equivalent")
string(JOIN "" calls ${calls})
set(pattern "(std::filesystem::|fs::)(${calls})[ (]|std::[io]?fstream|QFile\\b|QDir\\b|QPixmap\\(QString|QImage\\(QString")
set(found "")
foreach(folder IN LISTS folders)
  file(GLOB sources "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "${pattern}")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
      string(APPEND found "\n  ${name}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "A file of the till is reached around platform/files:${found}")
endif()
message(STATUS "every file of the till in these folders is reached through platform/files")
