# Shared build settings and helpers for every target of the project.

add_compile_options(-Wall -Wextra)

if(KEST_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The targets a folder builds on, all defined by folders added before it: a missing one is a
# configuration error, never a quietly smaller build.
function(kest_require_targets folder)
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "${folder} needs ${target}, which no folder before it defines")
    endif()
  endforeach()
endfunction()

# Places a shared library in the staged tree under <subdir> (relative to the stage root).
# Staged libraries find each other through $ORIGIN, so the tree can be moved as a whole.
# A library's calls to its own functions are bound when it is linked (-Bsymbolic-functions):
# the loader then neither looks them up nor relocates them at every start. No object of the
# system replaces another's function by defining it again (the test build.no_function_defined_twice
# keeps it so); shared variables stay interposable, so one copy of each is used by all.
function(kest_stage_library target subdir)
  target_link_options(${target} PRIVATE "-Wl,-Bsymbolic-functions")
  set(dest "${KEST_STAGE_DIR}/${subdir}")
  file(RELATIVE_PATH to_kestlib "${dest}" "${KEST_STAGE_DIR}/kestlib")
  set(rpath "$ORIGIN")
  if(to_kestlib)
    list(APPEND rpath "$ORIGIN/${to_kestlib}")
  endif()
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${dest}"
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "${rpath}")
endfunction()

# Places an executable in the staged tree under <subdir> ("." for the stage root).
function(kest_stage_executable target subdir)
  set(dest "${KEST_STAGE_DIR}/${subdir}")
  file(RELATIVE_PATH to_kestlib "${dest}" "${KEST_STAGE_DIR}/kestlib")
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${dest}"
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN/${to_kestlib}")
endfunction()

# One GoogleTest binary, registered with CTest test by test.
# kest_add_gtest(<name> SOURCES ... LIBS ...)
function(kest_add_gtest name)
  if(NOT KEST_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    # One variable only: discovery hands each list element on as its own argument, so a
    # second ENVIRONMENT entry would be lost. Tests find sources through compile definitions.
    PROPERTIES ENVIRONMENT "KEST_STAGE_DIR=${KEST_STAGE_DIR}")
endfunction()

# An older-generation object's export table: Exports.def lists one row per exported name,
#   C     name   a C function (plain symbol name)
#   DATA  name   a datum (plain symbol name; not in the export list)
#   HOOK  name   a C function the host finds by name (plain symbol name; not in the export list)
#   CXX   name   a C++ function (every overload) or a global of C++ linkage
#   TYPED name   a C++ function exported under its typed name but not in the export list
#   CLASS name   a class: its members, typeinfo and vtable
# and gives the linker version script (everything else stays local). Calls of the object to its
# own functions stay inside it (-Bsymbolic-functions); shared variables stay interposable.
# kest_export_table(<target> <Exports.def> [EXPORT_LIST <generated source>])
# With EXPORT_LIST, also writes a C++ source defining `_CorvaneSOExportList` as the comma-framed
# list of the table's functions, for a plugin to compile in.
function(kest_export_table target table)
  cmake_parse_arguments(ARG "" "EXPORT_LIST" "" ${ARGN})
  file(STRINGS "${table}" rows REGEX "^[A-Z]+[ \t]+[^ \t]+")
  set(c_names "")
  set(cxx_names "")
  set(list ",")
  foreach(row IN LISTS rows)
    string(REGEX MATCH "^([A-Z]+)[ \t]+([^ \t#]+)" _ "${row}")
    set(kind "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    if(kind STREQUAL "C" OR kind STREQUAL "DATA" OR kind STREQUAL "HOOK")
      string(APPEND c_names "    ${name};\n")
    elseif(kind STREQUAL "CXX" OR kind STREQUAL "TYPED")
      string(APPEND cxx_names "    \"${name}\";\n    ${name}*;\n")
    elseif(kind STREQUAL "CLASS")
      string(APPEND cxx_names "    ${name}::*;\n    \"typeinfo for ${name}\";\n"
                              "    \"typeinfo name for ${name}\";\n    \"vtable for ${name}\";\n")
    else()
      message(FATAL_ERROR "${table}: unknown row kind ${kind}")
    endif()
    if(kind STREQUAL "C" OR kind STREQUAL "CXX")
      string(APPEND list "${name},")
    endif()
  endforeach()
  if(cxx_names)
    set(cxx_names "  extern \"C++\" {\n${cxx_names}  };\n")
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.exports.map")
  file(CONFIGURE OUTPUT "${script}" CONTENT "{\n  global:\n${c_names}${cxx_names}  local: *;\n};\n")
  target_link_options(${target} PRIVATE "-Wl,--version-script=${script}"
                      "-Wl,-Bsymbolic-functions")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  if(ARG_EXPORT_LIST)
    file(CONFIGURE OUTPUT "${ARG_EXPORT_LIST}" CONTENT
         "// Generated from ${table}: the plugin's export list.\nextern \"C\" {\n__attribute__((visibility(\"default\"))) const char* _CorvaneSOExportList = \"${list}\";\n}\n")
  endif()
endfunction()
