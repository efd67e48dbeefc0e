# Configures the checkout into a further build folder (cmake -P with SOURCE and BUILD set) and
# checks that its installation tree defaults to a place inside that folder, so that two build
# folders of one checkout never write into each other's stage.
file(REMOVE_RECURSE "${BUILD}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BUILD}" -G Ninja -DKEST_BUILD_TESTS=OFF
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring a second build folder failed:\n${errors}")
endif()
load_cache("${BUILD}" READ_WITH_PREFIX second_ KEST_STAGE_DIR)
if(NOT second_KEST_STAGE_DIR STREQUAL "${BUILD}/stage")
  message(FATAL_ERROR "the second build folder stages into ${second_KEST_STAGE_DIR}, not ${BUILD}/stage")
endif()
file(REMOVE_RECURSE "${BUILD}")
