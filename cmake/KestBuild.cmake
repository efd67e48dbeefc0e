# Shared build settings and helpers for every target of the project.

add_compile_options(-Wall -Wextra)

if(KEST_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Places a shared library in the staged tree under <subdir> (relative to the stage root).
# Staged libraries find each other through $ORIGIN, so the tree can be moved as a whole.
function(kest_stage_library target subdir)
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
    PROPERTIES ENVIRONMENT "KEST_STAGE_DIR=${KEST_STAGE_DIR};KEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
