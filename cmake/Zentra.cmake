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

# zx_require_no_link(<target> <library>...): stops the configuration when one of the
# libraries is anywhere in the target's link closure, for code that must build, link and
# be tested without them.
function(zx_require_no_link target)
  set(pending ${target})
  set(seen)
  while(pending)
    list(POP_FRONT pending current)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" current "${current}")
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    if(current IN_LIST ARGN)
      message(FATAL_ERROR "${target} links ${current}, which it must do without")
    endif()
    get_target_property(type ${current} TYPE)
    set(deps)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND deps ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND deps ${interface})
    endif()
    list(APPEND pending ${deps})
  endwhile()
endfunction()
