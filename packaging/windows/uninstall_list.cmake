# Writes the uninstaller's list for the setup program: a Delete line for every
# file of the staged program folder and an RMDir line for every folder, the
# deepest first, so that the uninstaller removes what setup put there and
# nothing else, wherever the program folder was put.
# cmake -DSTAGE=<folder> -DOUT=<file.nsh> -P uninstall_list.cmake
file(GLOB_RECURSE files RELATIVE ${STAGE} ${STAGE}/*)
file(GLOB_RECURSE dirs LIST_DIRECTORIES true RELATIVE ${STAGE} ${STAGE}/*)
set(text "")
foreach(f ${files})
  string(REPLACE "/" "\\" f ${f})
  string(APPEND text "Delete \"$INSTDIR\\${f}\"\n")
endforeach()
list(REMOVE_ITEM dirs ${files})
list(SORT dirs)
list(REVERSE dirs)
foreach(d ${dirs})
  string(REPLACE "/" "\\" d ${d})
  string(APPEND text "RMDir \"$INSTDIR\\${d}\"\n")
endforeach()
file(WRITE ${OUT} "${text}")
