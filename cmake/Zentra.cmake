# One static library per folder: every .cpp below the folder, headers included from the
# repository root ("core/CString.h").
function(zx_add_library name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${pattern}")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One GoogleTest binary per test folder: every .cpp in it; folders passed with LABELS get
# those labels too. ALLOCATION_HOOKS replaces the allocation functions of that binary
# only, for tests that count allocations (tests/support/AllocationCounter.h).
function(zx_add_test_dir name)
  cmake_parse_arguments(ARG "ALLOCATION_HOOKS" "" "LIBS;LABELS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name}_tests ${srcs})
  target_link_libraries(${name}_tests PRIVATE ${ARG_LIBS} zx_test_support GTest::gmock GTest::gtest_main)
  # The repository root, for test data; ZX_SOURCE_DIR in the environment overrides it.
  target_compile_definitions(${name}_tests PRIVATE ZX_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
  if(ARG_ALLOCATION_HOOKS)
    target_sources(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/AllocationCounter.cpp)
    target_compile_definitions(${name}_tests PRIVATE ZX_ALLOCATION_HOOKS=1)
  endif()
  gtest_discover_tests(${name}_tests
    TEST_LIST ${name}_discovered
    PROPERTIES ENVIRONMENT "ZX_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp"
    DISCOVERY_TIMEOUT 60)
  # Labels go on after discovery: gtest_discover_tests splits list-valued properties.
  set(labels unit ${ARG_LABELS})
  set(label_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${label_script}
    "if(${name}_discovered)\n"
    "  set_tests_properties(\${${name}_discovered} PROPERTIES LABELS \"${labels}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_script})
endfunction()
