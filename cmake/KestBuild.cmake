# Shared build settings and helpers for every target of the project.

add_compile_options(-Wall -Wextra)

if(KEST_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Model data, GUI definitions and plugin entries bind routines by name and call them through
  # the caller's pointer type: clang's check of the callee's exact type would stop every such call.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fno-sanitize=function)
    # The sanitized tree links with lld, which links its large sanitized objects several times
    # faster than the default linker. The plain tree keeps the toolchain's default linker, whose
    # behaviour (--as-needed) scripts/check-plain-build.sh proves.
    add_link_options(-fuse-ld=lld)
  endif()
  # Every program's sanitizer defaults (SanitizerDefaults.cpp); ASAN_OPTIONS still overrides them.
  add_library(kest_sanitizer_defaults OBJECT "${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp")
  link_libraries("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:kest_sanitizer_defaults>")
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
# The SONAME of a system library (found as lib<name>.so, the folders a hint), for a library that
# is opened by that name when first needed (kest::LoadSystemLibrary) instead of linked.
function(kest_soname name directories out)
  find_library(library_${name} ${name} HINTS ${directories} REQUIRED)
  execute_process(COMMAND objdump -p "${library_${name}}" OUTPUT_VARIABLE dump
                  RESULT_VARIABLE failed)
  string(REGEX MATCH "SONAME +([^ \n]+)" _ "${dump}")
  if(failed OR NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "no SONAME in ${library_${name}}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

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

# Test sources compile without optimisation: the code under test is the libraries', built as the
# tree builds them, and optimising test code (GoogleTest's macros above all) costs the suite more
# in compiling than it could win in running.
function(kest_test_compile_options target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# The headers nearly every test source includes (GoogleTest and GoogleMock above all), parsed once
# into one precompiled header that every test program reuses: parsing them again in each of the
# test sources was more than half of the test sources' compile time. The header is built by a program of
# its own with the test programs' flags and no definitions of any program, since a program whose
# definitions differed from the header's could not use it.
set(KEST_TEST_HEADERS
  <gtest/gtest.h> <gmock/gmock.h>
  <algorithm> <cstdlib> <cstring> <filesystem> <fstream> <functional> <map> <memory>
  <optional> <set> <sstream> <string> <string_view> <utility> <vector>)
function(kest_test_headers)
  add_executable(kest_test_headers "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/TestHeaders.cpp")
  kest_test_compile_options(kest_test_headers)
  target_link_libraries(kest_test_headers PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(kest_test_headers PRIVATE ${KEST_TEST_HEADERS})
  # Its twin for test code that libraries of tests hold (position-independent, which a program's
  # header cannot serve): kest_test_library(<target>).
  add_library(kest_test_headers_pic OBJECT "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/TestHeaders.cpp")
  set_target_properties(kest_test_headers_pic PROPERTIES POSITION_INDEPENDENT_CODE ON)
  kest_test_compile_options(kest_test_headers_pic)
  target_link_libraries(kest_test_headers_pic PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(kest_test_headers_pic PRIVATE ${KEST_TEST_HEADERS})
endfunction()

# A library of test code (test support, tests shared by programs): compiled as the test programs
# are, with the test headers parsed once.
function(kest_test_library target)
  kest_test_compile_options(${target})
  target_precompile_headers(${target} REUSE_FROM kest_test_headers_pic)
endfunction()

# One GoogleTest binary, registered with CTest one suite at a time (KestGtestSuites.cmake).
# kest_add_gtest(<name> SOURCES ... LIBS ... [PER_TEST_SUITES <suite>...] [COST_PER_TEST <n>]
#                [UNINSTRUMENTED])
#   PER_TEST_SUITES  suites whose tests each run in a process of their own (tests that leave state
#                    in the process, or long ones CTest spreads better one by one)
#   COST_PER_TEST    how costly a test is against a unit test's 1 (end-to-end programs), so that
#                    CTest starts long suites first
#   UNINSTRUMENTED   a program that only runs the staged programs and reads what they wrote (the
#                    end-to-end tests): its own sources are not instrumented by the sanitizers,
#                    whose runtime it still links. The programs it runs are what the sanitizers
#                    check; its own reading of documents, jobs and logs ran three times slower
#                    under them. A program that links the code under test keeps the sanitizers
#                    throughout: a global of a header compiled both ways in one program is checked
#                    against the wrong bounds.
function(kest_add_gtest name)
  if(NOT KEST_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "UNINSTRUMENTED" "COST_PER_TEST" "SOURCES;LIBS;PER_TEST_SUITES" ${ARGN})
  if(NOT ARG_COST_PER_TEST)
    set(ARG_COST_PER_TEST 1)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  kest_test_compile_options(${name})
  if(ARG_UNINSTRUMENTED AND KEST_SANITIZE)
    # Its own precompiled headers: a header parsed under other sanitizer options cannot serve.
    target_compile_options(${name} PRIVATE -fno-sanitize=all)
    target_precompile_headers(${name} PRIVATE ${KEST_TEST_HEADERS})
  else()
    target_precompile_headers(${name} REUSE_FROM kest_test_headers)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # CTest reads the include file before any test runs; it lists the program's suites again only
  # when the program or this registration is newer than the list.
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake")
  set(tests_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_tests.cmake")
  math(EXPR seconds_per_test "60 * ${ARG_COST_PER_TEST}")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"# CTest reads this with no project's policies set.
cmake_policy(PUSH)
cmake_policy(VERSION 3.16)
set(PROGRAM ${name})
set(TEST_EXECUTABLE [==[$<TARGET_FILE:${name}>]==])
set(TEST_FILE [==[${tests_file}]==])
if(NOT EXISTS \"\${TEST_FILE}\" OR \"\${TEST_EXECUTABLE}\" IS_NEWER_THAN \"\${TEST_FILE}\"
   OR \"\${CMAKE_CURRENT_LIST_FILE}\" IS_NEWER_THAN \"\${TEST_FILE}\")
  set(STAGE_DIR [==[${KEST_STAGE_DIR}]==])
  set(PER_TEST_SUITES [==[${ARG_PER_TEST_SUITES}]==])
  set(COST_PER_TEST ${ARG_COST_PER_TEST})
  set(SECONDS_PER_TEST ${seconds_per_test})
  include([==[${KEST_GTEST_SUITES_SCRIPT}]==])
endif()
include(\"\${TEST_FILE}\")
cmake_policy(POP)
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
set(KEST_GTEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/KestGtestSuites.cmake")

# The code of the libraries and plugins is compiled with one precompiled header of the standard
# headers nearly every source includes anyway (kest_code_headers, called once every folder is
# added): parsing them again in each source was about half of a plugin source's compile time. The
# header is built by an object library of its own with the flags of the code that reuses it; the
# fuzz targets' instrumented libraries (which carry the fuzzer's coverage, a flag a precompiled
# header must share) take a twin built with that flag. Test code keeps the test headers
# (kest_test_headers); programs (position-independent executable code), fuzz targets, generated
# documents and a source with options of its own parse their headers as before. Both trees use
# it; see kest_code_headers for GCC's warnings.
# Only standard headers, and none that brings more than most sources see (<filesystem> declares
# std::quoted, which argument-dependent lookup then prefers to a source's own `quoted`): a
# header of ours parsed first into every source would change what a source's own names mean
# (a routine of a source's anonymous namespace and a header's routine of the same name).
set(KEST_CODE_HEADERS
  <algorithm> <array> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map>
  <memory> <optional> <set> <span> <string> <string_view> <utility> <vector>)

# The targets defined in <dir> and the folders below it.
function(kest_all_targets dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    kest_all_targets("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The object library owning the header (<variant> "fuzz": the fuzzer-instrumented twin), made on
# first use.
function(kest_code_headers_target variant out)
  set(name kest_code_headers${variant})
  if(NOT TARGET ${name})
    add_library(${name} OBJECT "${CMAKE_SOURCE_DIR}/cmake/CodeHeaders.cpp")
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    if(variant STREQUAL "_fuzz")
      target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    target_precompile_headers(${name} PRIVATE ${KEST_CODE_HEADERS})
  endif()
  set(${out} ${name} PARENT_SCOPE)
endfunction()

function(kest_code_headers)
  # GCC 12 loses, for code read from a precompiled header, the standard headers' exemption from
  # warnings: its false bounds warnings about inlined string copies (char_traits.h) would show in
  # the plain tree, so code reading the header is compiled there without those three warnings. The
  # header takes about a quarter off the plain tree's compile time; bounds stay checked by clang's
  # warnings and the sanitizers of the test tree.
  set(gcc_warnings "")
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(gcc_warnings -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
  kest_all_targets("${CMAKE_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(OBJECT|SHARED|STATIC|MODULE)_LIBRARY$" OR target MATCHES "_documents$"
       OR target MATCHES "^kest_(code|test)_headers")
      continue()
    endif()
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(options ${target} COMPILE_OPTIONS)
    get_target_property(folder ${target} SOURCE_DIR)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${folder}")
    if(reused OR own OR "-O0" IN_LIST options OR "-fno-sanitize=all" IN_LIST options
       OR "-fsanitize=fuzzer" IN_LIST options OR relative MATCHES "^(fuzz|bench)(/|$)"
       OR relative MATCHES "(^|/)tests(/|$)")
      continue()
    endif()
    set(variant "")
    if("-fsanitize=fuzzer-no-link" IN_LIST options)
      set(variant _fuzz)
    endif()
    kest_code_headers_target("${variant}" headers)
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${headers})
    add_dependencies(${target} ${headers})
    target_compile_options(${target} PRIVATE ${gcc_warnings})
    # A source compiled with options of its own would not match the header's flags.
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\$<")
        continue()
      endif()
      get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${folder}")
      get_source_file_property(source_options "${source}" TARGET_DIRECTORY ${target}
                               COMPILE_OPTIONS)
      if(source_options)
        set_source_files_properties("${source}" TARGET_DIRECTORY ${target}
                                    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endforeach()
endfunction()

# Where tools/olderexports builds its program, for the link launcher of tables with typed aliases.
set(KEST_OLDEREXPORTS_TOOL "${CMAKE_BINARY_DIR}/tools/olderexports/olderexports")

# An older-generation object's export table: Exports.def lists one row per exported name,
#   C        name   a C function (plain symbol name), in the export list
#   DATA     name   a datum (plain symbol name; not in the export list)
#   CXX      name   a C++ function (every overload) or a global of C++ linkage, in the export list
#   TYPED    name   a C++ function exported under its typed name but not in the export list
#   CLASS    name   a class: its members, typeinfo and vtable
#   UNLISTED name   a C function exported but left off the export list
#   AGAIN    name   the name once more in the export list, at this place
#   ALIAS    name routine  the C function `routine` exported (also) as `name`, in the export list
#                   under `name` (a --defsym link option; the routine itself stays local unless
#                   a row of its own exports it)
#   TYPEDALIAS name routine  the typed C++ routine exported (also) under the typed name `name`
#                   (same namespace and parameters; not in the list): the link, launched by
#                   tools/olderexports, finds the routine's symbol in the objects
#   DATAALIAS name datum  the C datum `datum` exported (also) as `name`, not in the list
#   ENDING   "text" what follows the list's last name (default ",")
#   LIST     "text" the list text word for word; its names not yet in the table become C rows
# or names a base table on its first row (based-on PATH) and holds the differences from it
# (tools/olderexports/README.md). tools/olderexports writes the linker version script from it
# (everything else stays local) when the object is built; an edit that selects nothing fails
# that step. Calls of the object to its own functions stay inside it (-Bsymbolic-functions);
# shared variables stay interposable. The table with its bases' rows resolved is written to
# <target>.exports.def, named by the target's property KEST_EXPORT_TABLE.
# kest_export_table(<target> <Exports.def> [EXPORT_LIST <generated source>])
# With EXPORT_LIST, also writes a C++ source defining `_CorvaneSOExportList` as the comma-framed
# list of the table's functions and compiles it into the target.
function(kest_export_table target table)
  cmake_parse_arguments(ARG "" "EXPORT_LIST" "" ${ARGN})
  get_filename_component(table "${table}" ABSOLUTE)
  # The chain of tables: each base is read when the object is built, and reconfigures on change.
  set(tables "${table}")
  set(next "${table}")
  while(TRUE)
    file(STRINGS "${next}" base REGEX "^based-on[ \t]" LIMIT_COUNT 1)
    if(NOT base)
      break()
    endif()
    string(REGEX REPLACE "^based-on[ \t]+([^ \t#]+).*$" "\\1" base "${base}")
    get_filename_component(dir "${next}" DIRECTORY)
    get_filename_component(next "${base}" ABSOLUTE BASE_DIR "${dir}")
    if(next IN_LIST tables)
      message(FATAL_ERROR "${table}: the chain of bases does not end")
    endif()
    list(APPEND tables "${next}")
  endwhile()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.exports.map")
  set(resolved "${CMAKE_CURRENT_BINARY_DIR}/${target}.exports.def")
  set(aliases "${CMAKE_CURRENT_BINARY_DIR}/${target}.exports.rsp")
  set(outputs "${script}" "${resolved}" "${aliases}")
  set(arguments -s "${script}" -t "${resolved}" -a "${aliases}")
  if(ARG_EXPORT_LIST)
    list(APPEND outputs "${ARG_EXPORT_LIST}")
    list(APPEND arguments -l "${ARG_EXPORT_LIST}")
    target_sources(${target} PRIVATE "${ARG_EXPORT_LIST}")
  endif()
  file(RELATIVE_PATH shown "${CMAKE_SOURCE_DIR}" "${table}")
  add_custom_command(OUTPUT ${outputs}
    COMMAND olderexports ${arguments} "${table}"
    DEPENDS olderexports ${tables}
    COMMENT "Writing the export table of ${target} from ${shown}" VERBATIM)
  add_custom_target(${target}_export_table DEPENDS ${outputs})
  add_dependencies(${target} ${target}_export_table)
  # The aliases' --defsym options reach the linker as its response file (empty without any).
  target_link_options(${target} PRIVATE "-Wl,--version-script=${script}"
                      "-Wl,-Bsymbolic-functions" "-Wl,@${aliases}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}" "${aliases}")
  set_property(TARGET ${target} PROPERTY KEST_EXPORT_TABLE "${resolved}")
  # A typed alias needs its routine's typed (mangled) name, which only the linked objects hold:
  # olderexports launches the link and adds the --defsym options it finds there.
  set(typed_aliases "")
  foreach(one IN LISTS tables)
    file(STRINGS "${one}" rows REGEX "^[ \t]*[^#]*TYPEDALIAS[ \t]")
    list(APPEND typed_aliases ${rows})
  endforeach()
  if(typed_aliases)
    # The launcher takes no generator expressions: the tool is built at a fixed place.
    set_property(TARGET ${target} PROPERTY CXX_LINKER_LAUNCHER
                 "${KEST_OLDEREXPORTS_TOOL};--link;${resolved};--")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tables})
endfunction()
