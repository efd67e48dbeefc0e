# cmake -DOUTPUT=<file> -DINPUTS=<file;file;...> -P ConcatFiles.cmake
# Writes the inputs, one after the other, to OUTPUT.
if(NOT OUTPUT OR NOT INPUTS)
  message(FATAL_ERROR "ConcatFiles.cmake needs OUTPUT and INPUTS")
endif()
set(content "")
foreach(input IN LISTS INPUTS)
  file(READ "${input}" part)
  string(APPEND content "${part}")
endforeach()
file(WRITE "${OUTPUT}" "${content}")
