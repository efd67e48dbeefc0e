# The older generation's plugins and shared libraries, each from one call (plugins/older).
#
# kest_older_line(<line> [LINK <library>...] [DOCUMENTS <SYMBOL=FILE|FILE.help>...]
#                 [ENTRY <function> <header> <profile type> <lists function>])
#   What every plugin of a product line is made of unless its call says otherwise: the line's
#   object libraries and the documents each of its models carries; ENTRY names the line's start-up
#   routine, the header declaring it, the type of the line's profiles and the routine that sets
#   the model's exported lists when the plugin is loaded.
#
# kest_older_plugin(<Name> [LINE <line>] [DISPLAY_NAME <text>] [MODEL <folder>]
#                   [SOURCES <source>...] [LINK <library>...] [DOCUMENTS <SYMBOL=FILE|FILE.help>...]
#                   [EXPORTS <Exports.def>] [STAGE <subdir>] [NO_STAGE] [VERSION <text>])
#   lib<Name>.so, staged as plugins/older/lib<Name>.so:
#   - SOURCES (default <Name>/<Name>.cpp): its profile (older::models::k<Name>); with a LINE that
#     has an ENTRY, they form the object library <Name>_profile, which the plugin and the line's
#     tests link (each source compiled once), the documents are variables of olderdocs::<Name>,
#     and the plugin's descriptor (DISPLAY_NAME, VERSION, "1.0" unless given) and entry, which calls the line's
#     start-up with the profile, are generated;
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
  cmake_parse_arguments(ARG "" "" "LINK;DOCUMENTS;ENTRY" ${ARGN})
  set_property(GLOBAL PROPERTY KEST_OLDER_LINE_${line}_LINK ${ARG_LINK})
  set_property(GLOBAL PROPERTY KEST_OLDER_LINE_${line}_DOCUMENTS ${ARG_DOCUMENTS})
  set_property(GLOBAL PROPERTY KEST_OLDER_LINE_${line}_ENTRY ${ARG_ENTRY})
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

# kest_older_documents(<Name> <model folder> [NAMESPACE] <SYMBOL=FILE|FILE.help>...): the object
# library <Name>_documents and the header <Name>Documents.h in <binary dir>/<Name>/, and each XML
# document as <binary dir>/<Name>/xml/<SYMBOL>.xml for the tests that read a model's documents. With
# NAMESPACE, the documents are variables of olderdocs::<Name>, and <Name>DocumentNames.cpp (for
# the plugin alone) defines the C names the plugin exports them under.
function(kest_older_documents name folder)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  set(source "${out}/${name}Documents.cpp")
  set(header "${out}/${name}Documents.h")
  set(names_output "")
  set(names_option "")
  if(ARGV2 STREQUAL "NAMESPACE")
    list(REMOVE_AT ARGN 0)
    set(names_output "${out}/${name}DocumentNames.cpp")
    set(names_option -n "${name}" -C "${names_output}")
  endif()
  kest_older_model_chain("${folder}" chain)
  # Every file of the chain's folders: a patch or table added there reconfigures the build.
  set(inputs "")
  foreach(at IN LISTS chain)
    file(GLOB files LIST_DIRECTORIES false CONFIGURE_DEPENDS "${at}/*")
    list(APPEND inputs ${files})
  endforeach()
  add_custom_command(OUTPUT "${source}" "${header}" ${names_output}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${out}/xml"
    COMMAND olderdocs "${source}" -H "${header}" ${names_option} -x "${out}/xml" -m "${folder}"
            ${ARGN}
    DEPENDS olderdocs ${inputs}
    COMMENT "Generating the documents of ${name} from ${folder}" VERBATIM)
  add_library(${name}_documents OBJECT "${source}" "${header}")
  # Whoever links the documents (the plugin, a test, a fuzz target) finds their header.
  target_include_directories(${name}_documents PUBLIC "${out}")
  if(names_output)
    # The generated sources include the header of the documents' table type.
    target_include_directories(${name}_documents PUBLIC
      "${CMAKE_SOURCE_DIR}/plugins/older/shared/include")
    # The C names: the plugin's, and a line's test program's for its first model.
    add_library(${name}_document_names OBJECT "${names_output}")
    target_link_libraries(${name}_document_names PUBLIC ${name}_documents)
  endif()
endfunction()

# The generated descriptor and entry of a model plugin <name> of a line with ENTRY <function>
# <header> <profile type>: <binary dir>/<name>/<name>Descriptor.cpp.
function(kest_older_descriptor name display_name entry out version)
  list(GET entry 0 function)
  list(GET entry 1 header)
  list(GET entry 2 type)
  list(GET entry 3 lists)
  file(CONFIGURE OUTPUT "${out}" @ONLY CONTENT [=[
// Generated from the plugin's CMake call: the descriptor the host reads and the plugin's entry,
// which starts the line with the model's profile.
#include <@header@>

namespace older::models {
extern const @type@ k@name@;
}  // namespace older::models

namespace {
// The exported lists are data the host may read by name before the entry runs: the model's from
// the moment the plugin is loaded.
[[maybe_unused]] const bool kListsFromLoad = (@lists@(older::models::k@name@), true);
}  // namespace

extern "C" {
const char* _CorvaneSOVersion = "@version@";
const char* _CorvaneSODisplayName = "@display_name@";
const char* _CorvaneSOInitializeFunction = "InitializeProductPlugin";
int _lib_version = 1;

bool InitializeProductPlugin(GlobalDriverInfo* info)
{
    return @function@(info, older::models::k@name@);
}
}
]=])
endfunction()

function(kest_older_object kind name)
  cmake_parse_arguments(ARG "NO_STAGE" "LINE;MODEL;EXPORTS;STAGE;DISPLAY_NAME;VERSION"
                        "SOURCES;LINK;DOCUMENTS" ${ARGN})
  if(NOT ARG_VERSION)
    set(ARG_VERSION "1.0")
  endif()
  set(line_entry "")
  if(ARG_LINE)
    get_property(line_link GLOBAL PROPERTY KEST_OLDER_LINE_${ARG_LINE}_LINK)
    get_property(line_documents GLOBAL PROPERTY KEST_OLDER_LINE_${ARG_LINE}_DOCUMENTS)
    get_property(line_entry GLOBAL PROPERTY KEST_OLDER_LINE_${ARG_LINE}_ENTRY)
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

  if(line_entry)
    # A model of a line: its profile an object library of its own, the descriptor generated.
    if(NOT ARG_DISPLAY_NAME OR NOT ARG_DOCUMENTS)
      message(FATAL_ERROR "${name}: a model plugin needs DISPLAY_NAME and documents")
    endif()
    set(descriptor "${CMAKE_CURRENT_BINARY_DIR}/${name}/${name}Descriptor.cpp")
    kest_older_descriptor(${name} "${ARG_DISPLAY_NAME}" "${line_entry}" "${descriptor}"
                          "${ARG_VERSION}")
    add_library(${name}_profile OBJECT ${ARG_SOURCES})
    target_link_libraries(${name}_profile PUBLIC ${ARG_LINK})
    add_library(${name} SHARED "${descriptor}")
    target_link_libraries(${name} PRIVATE ${name}_profile ${name}_document_names)
  else()
    add_library(${name} SHARED ${ARG_SOURCES})
  endif()
  if(ARG_DOCUMENTS)
    set(folder "${ARG_MODEL}")
    if(NOT IS_ABSOLUTE "${folder}")
      set(folder "${CMAKE_SOURCE_DIR}/models/older/${ARG_MODEL}")
    endif()
    if(NOT IS_DIRECTORY "${folder}")
      message(FATAL_ERROR "${name}: no model folder ${folder}")
    endif()
    if(line_entry)
      kest_older_documents(${name} "${folder}" NAMESPACE ${ARG_DOCUMENTS})
      target_link_libraries(${name}_profile PUBLIC ${name}_documents)
      target_link_libraries(${name} PRIVATE ${name}_documents)
    else()
      kest_older_documents(${name} "${folder}" ${ARG_DOCUMENTS})
      target_link_libraries(${name} PRIVATE ${name}_documents)
      # The profile includes the header: it is made before the plugin's sources compile.
      target_sources(${name} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/${name}/${name}Documents.h")
    endif()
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
