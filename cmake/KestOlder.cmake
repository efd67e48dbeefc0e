# The older generation's plugins and shared libraries, each from one call (plugins/older).
#
# kest_older_line(<line> [LINK <library>...] [DOCUMENTS <SYMBOL=FILE|FILE.help>...])
#   What every plugin of a product line is made of unless its call says otherwise: the line's
#   object libraries and the documents each of its models carries.
#
# kest_older_plugin(<Name> [LINE <line>] [MODEL <folder>] [SOURCES <source>...]
#                   [LINK <library>...] [DOCUMENTS <SYMBOL=FILE|FILE.help>...]
#                   [EXPORTS <Exports.def>] [STAGE <subdir>] [NO_STAGE])
#   lib<Name>.so, staged as plugins/older/lib<Name>.so:
#   - SOURCES (default <Name>/<Name>.cpp): its descriptor and profile;
#   - LINK: the object libraries of its line's code (the line's by default);
#   - DOCUMENTS: the documents tools/olderdocs builds from models/older/<MODEL>/ (MODEL defaults
#     to <Name>, or is a folder's absolute path; a model folder with a based-on file is its base's
#     documents with its patches)
#     into the object library <Name>_documents, and the header <Name>Documents.h that declares
#     them with the help pages the model's help table registers (olderdocs::kHelpPages);
#   - EXPORTS (default <Name>/Exports.def): the export table, whole or as a base and its
#     differences (kest_export_table), with the `_CorvaneSOExportList` it gives.
#
# kest_older_library(<Name> ...)
#   The same for an older shared library: lib<Name>.so staged as lib/lib<Name>.so beside the host
#   (where a GUI definition's SharedObjectLoad of "lib/lib<Name>" finds it); a library without a
#   model folder and DOCUMENTS carries no documents.

function(kest_older_line line)
  cmake_parse_arguments(ARG "" "" "LINK;DOCUMENTS" ${ARGN})
  set_property(GLOBAL PROPERTY KEST_OLDER_LINE_${line}_LINK ${ARG_LINK})
  set_property(GLOBAL PROPERTY KEST_OLDER_LINE_${line}_DOCUMENTS ${ARG_DOCUMENTS})
endfunction()

# The model folders a model's documents come from: the folder, then its bases to the root.
function(kest_older_model_chain folder out)
  set(chain "${folder}")
  set(at "${folder}")
  while(EXISTS "${at}/based-on")
    file(STRINGS "${at}/based-on" base LIMIT_COUNT 1)
    string(STRIP "${base}" base)
    get_filename_component(parent "${at}" DIRECTORY)
    get_filename_component(at "${parent}/${base}" ABSOLUTE)
    if(at IN_LIST chain)
      message(FATAL_ERROR "${folder}: the chain of bases does not end")
    endif()
    list(APPEND chain "${at}")
  endwhile()
  set(${out} ${chain} PARENT_SCOPE)
endfunction()

# kest_older_documents(<Name> <model folder> <SYMBOL=FILE|FILE.help>...): the object library
# <Name>_documents and the header <Name>Documents.h in <binary dir>/<Name>/.
function(kest_older_documents name folder)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  set(source "${out}/${name}Documents.cpp")
  set(header "${out}/${name}Documents.h")
  kest_older_model_chain("${folder}" chain)
  # Every file of the chain's folders: a patch or table added there reconfigures the build.
  set(inputs "")
  foreach(at IN LISTS chain)
    file(GLOB files LIST_DIRECTORIES false CONFIGURE_DEPENDS "${at}/*")
    list(APPEND inputs ${files})
  endforeach()
  add_custom_command(OUTPUT "${source}" "${header}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${out}"
    COMMAND olderdocs "${source}" -H "${header}" -m "${folder}" ${ARGN}
    DEPENDS olderdocs ${inputs}
    COMMENT "Generating the documents of ${name} from ${folder}" VERBATIM)
  add_library(${name}_documents OBJECT "${source}" "${header}")
  # Whoever links the documents (the plugin, a test, a fuzz target) finds their header.
  target_include_directories(${name}_documents PUBLIC "${out}")
endfunction()

function(kest_older_object kind name)
  cmake_parse_arguments(ARG "NO_STAGE" "LINE;MODEL;EXPORTS;STAGE" "SOURCES;LINK;DOCUMENTS"
                        ${ARGN})
  if(ARG_LINE)
    get_property(line_link GLOBAL PROPERTY KEST_OLDER_LINE_${ARG_LINE}_LINK)
    get_property(line_documents GLOBAL PROPERTY KEST_OLDER_LINE_${ARG_LINE}_DOCUMENTS)
    if(NOT ARG_LINK)
      set(ARG_LINK ${line_link})
    endif()
    if(NOT ARG_DOCUMENTS)
      set(ARG_DOCUMENTS ${line_documents})
    endif()
  endif()
  if(NOT ARG_MODEL)
    set(ARG_MODEL ${name})
  endif()
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES "${name}/${name}.cpp")
  endif()
  if(NOT ARG_EXPORTS)
    set(ARG_EXPORTS "${CMAKE_CURRENT_SOURCE_DIR}/${name}/Exports.def")
  endif()
  if(NOT ARG_STAGE)
    set(ARG_STAGE plugins/older)
    if(kind STREQUAL "library")
      set(ARG_STAGE lib)
    endif()
  endif()

  add_library(${name} SHARED ${ARG_SOURCES})
  if(ARG_DOCUMENTS)
    set(folder "${ARG_MODEL}")
    if(NOT IS_ABSOLUTE "${folder}")
      set(folder "${CMAKE_SOURCE_DIR}/models/older/${ARG_MODEL}")
    endif()
    if(NOT IS_DIRECTORY "${folder}")
      message(FATAL_ERROR "${name}: no model folder ${folder}")
    endif()
    kest_older_documents(${name} "${folder}" ${ARG_DOCUMENTS})
    target_link_libraries(${name} PRIVATE ${name}_documents)
    # The profile includes the header: it is made before the plugin's sources compile.
    target_sources(${name} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/${name}/${name}Documents.h")
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  kest_export_table(${name} "${ARG_EXPORTS}"
                    EXPORT_LIST "${CMAKE_CURRENT_BINARY_DIR}/${name}/${name}ExportList.cpp")
  if(NOT ARG_NO_STAGE)
    kest_stage_library(${name} ${ARG_STAGE})
  endif()
  set_property(GLOBAL APPEND PROPERTY KEST_OLDER_${kind}S ${name})
endfunction()

function(kest_older_plugin name)
  kest_older_object(plugin ${name} ${ARGN})
endfunction()

function(kest_older_library name)
  kest_older_object(library ${name} ${ARGN})
endfunction()
