# cmake -DOWN=<media.tbl> -DBASE=<media.tbl> -DOUTPUT=<file> -P MediaTable.cmake
# Writes the media table of a model that is written as the differences from another: its own
# table with the entries of the base model's table put first under its own media key.
if(NOT OWN OR NOT BASE OR NOT OUTPUT)
  message(FATAL_ERROR "MediaTable.cmake needs OWN, BASE and OUTPUT")
endif()
file(READ "${OWN}" own)
string(REGEX MATCH "^(.*\n)?\\[[^]\n]+\\][ \t]*\n" head "${own}")
if(NOT head)
  message(FATAL_ERROR "${OWN} names no media key ([key] line)")
endif()
string(LENGTH "${head}" head_length)
string(SUBSTRING "${own}" ${head_length} -1 tail)
# The base's entries: every line that is not blank, a comment or a media key.
file(STRINGS "${BASE}" entries REGEX "^[^#[ \t]")
list(JOIN entries "\n" base_entries)
file(WRITE "${OUTPUT}" "${head}${base_entries}\n${tail}")
