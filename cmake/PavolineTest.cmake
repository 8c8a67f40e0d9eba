# pavoline_add_test(NAME SOURCES a.cpp b.cpp [LABELS ...] [TIMEOUT s])
# One QtTest executable per area, run offscreen by CTest from the bin folder.
function(pavoline_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LABELS;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE pavoline_lib pavoline_testsupport Qt6::Test ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  target_compile_definitions(${name} PRIVATE
    PAVOLINE_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    PAVOLINE_BIN_DIR="${PAVOLINE_BIN_DIR}")
  add_dependencies(${name} pavoline_data)
  if(NOT "benchmark" IN_LIST T_LABELS)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PAVOLINE_DATA_ROOT=${PAVOLINE_DATA_DIR}")
endfunction()
