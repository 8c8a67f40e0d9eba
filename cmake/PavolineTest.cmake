# pavoline_add_test(NAME SOURCES a.cpp b.cpp [LABELS ...] [TIMEOUT s])
# One QtTest executable per area, run offscreen by CTest from the bin folder.

# Shared precompiled header of the test executables. Most tests include the whole
# <QtTest> module (which pulls in all of QtCore): parsing it took most of each
# test's compile time. The header is compiled once, by pavoline_test_pch, and every
# test at -O0 reuses it. GCC uses a precompiled header only where the macros it
# looks at are defined as when it was built, so the tests must not differ in them:
# Qt's QT_TESTCASE_BUILDDIR/QT_TESTCASE_SOURCEDIR (set per folder, and read by
# <QtTest> for QFINDTESTDATA, which the tests do not use: they have
# PAVOLINE_TEST_SOURCE_DIR) are undefined for every test. Benchmarks are built with
# optimisation, which a -O0 precompiled header does not fit; they parse the headers.
set(PAVOLINE_TEST_COMMON_OPTIONS -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)

# Called once, by tests/CMakeLists.txt, after pavoline_testsupport exists.
function(pavoline_add_test_pch)
  set(anchor ${CMAKE_CURRENT_BINARY_DIR}/pavoline_test_pch.cpp)
  file(CONFIGURE OUTPUT ${anchor} CONTENT "// Builds the tests' precompiled header.\n")
  add_library(pavoline_test_pch STATIC ${anchor})
  target_link_libraries(pavoline_test_pch PRIVATE pavoline_lib pavoline_testsupport Qt6::Test)
  target_compile_options(pavoline_test_pch PRIVATE ${PAVOLINE_TEST_COMMON_OPTIONS} -O0)
  set_target_properties(pavoline_test_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_precompile_headers(pavoline_test_pch PRIVATE
    <QtTest/QtTest> <QtWidgets/QWidget> <QtGui/QImage> <QtXml/QDomDocument>)
endfunction()

function(pavoline_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LABELS;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE pavoline_lib pavoline_testsupport Qt6::Test ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  target_compile_definitions(${name} PRIVATE
    PAVOLINE_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    PAVOLINE_BIN_DIR="${PAVOLINE_BIN_DIR}")
  target_compile_options(${name} PRIVATE ${PAVOLINE_TEST_COMMON_OPTIONS})
  add_dependencies(${name} pavoline_data)
  pavoline_use_lean_moc(${name})
  if(NOT "benchmark" IN_LIST T_LABELS)
    target_compile_options(${name} PRIVATE -O0)
    target_precompile_headers(${name} REUSE_FROM pavoline_test_pch)
    # moc's (empty: the tests include their .moc) collection file needs no header.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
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
