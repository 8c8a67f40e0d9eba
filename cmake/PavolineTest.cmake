# pavoline_add_test(NAME SOURCES a.cpp b.cpp [LABELS ...] [TIMEOUT s] [COST s] [LIBS ...])
# Declares one QtTest test: CTest runs it as NAME, offscreen, from its folder.
#
# COST is the test's usual time in seconds on two cores, given to the tests that
# take far longer than most. CTest starts the most costly tests first; without a
# cost (and on a fresh build folder CTest has no times of its own yet) it starts
# them in the order they were declared, and a long test declared late then runs
# alone at the end while the other cores have nothing left to do.
#
# The tests of one area (tests/<area>/...) are linked into one executable,
# tests/bin/tests_<area>, which runs one test per process: CTest starts it as
# "tests_<area> NAME", and tests/bin/NAME is a link to it that does the same.
# Each test still runs alone in its process, with its own main() (QTEST_MAIN,
# QTEST_GUILESS_MAIN or its own): the area's main() picks the test by name,
# hands it the command line it would have had as an executable of its own, and
# sets PAVOLINE_TEST_CASE=NAME so that a test that starts its own executable
# again (application file path) reaches itself.
#
# The sources of an area's tests are compiled in batches
# (PAVOLINE_TEST_BATCH_SIZE tests to a compilation unit, see
# cmake/PavolineTestBatch.py): each test's code sits in a namespace of its own
# inside the batch, so file-local names of different tests never meet, and
# each test keeps its own definitions (PAVOLINE_TEST_SOURCE_DIR is its folder).
# One moc run per test source makes its "NAME.moc"; no automoc step per test.
#
# After the call, the usual target commands on NAME still apply to the test:
# target_compile_definitions, target_include_directories,
# target_link_libraries, target_sources and add_dependencies (NAME is a small
# placeholder target that carries them into the area's executable). A helper
# source added that way is compiled on its own, outside the test's namespace:
# declare what it shares with the test in a header.
#
# A test gets an executable of its own (built as before) where sharing one
# would change what it runs with: LIBS given (other libraries loaded at
# start), several source files, classes registered by name at start-up
# (XML_MAPPING_REGISTER: every test of the area would see them), code that must
# sit at global scope (Q_DECLARE_METATYPE, explicit specialisations,
# Q_INIT_RESOURCE, forward declarations of the program's classes, operators or
# qHash for the program's types), or a header or source whose moc output the
# test does not include itself. -DPAVOLINE_TEST_SHARED_EXECUTABLES=OFF gives every test its own
# executable again.

option(PAVOLINE_TEST_SHARED_EXECUTABLES "Link the tests of one area into one executable" ON)
# Most of what a test's unit costs is not the test's own lines but what they
# make the compiler generate at -O0: the inline functions and templates of Qt
# and of the program that the test uses, emitted again in every unit, and the
# precompiled header loaded by each. The tests of one area use mostly the same,
# so they are compiled in large units (the heavy ones below still apart): the 17
# tests of the wysiwyg area took 66 processor seconds in four batches of 8 or
# fewer and 27 s in one unit. An edit of one test then recompiles its unit,
# some 30 s, rather than a small batch.
set(PAVOLINE_TEST_BATCH_SIZE 24 CACHE STRING "Most tests compiled in one unit of an area's executable")
set(PAVOLINE_TEST_HEAVY_BATCH_SIZE 24 CACHE STRING "Most tests that include the open site's header in one unit")

# The headers that bring in the open site's whole declaration (the project and
# the headers of ours and of the tests' fixtures that include it): a test that
# includes one of them is "heavy". A test put in the wrong group only costs
# build time, never a wrong result.
set(PAVOLINE_TEST_HEAVY_INCLUDES "project/core/WebProject\\.h|app/pages/GlobalPageController\\.h|app/tools/models/ModelSite\\.h|([^\"]*/)?(SiteFixture|ShopSite|DialogTestSite)\\.h")

# Whether the test source names one of the heavy headers directly.
function(pavoline_test_is_heavy out src)
  file(STRINGS ${src} heavy_lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${PAVOLINE_TEST_HEAVY_INCLUDES})\"")
  if(heavy_lines)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Shared precompiled header of the test executables. Most tests include the whole
# <QtTest> module (which pulls in all of QtCore): parsing it took most of each
# test's compile time. The header is compiled once, by pavoline_test_pch, and every
# test at -O0 reuses it. GCC uses a precompiled header only where the macros it
# looks at are defined as when it was built, so the tests must not differ in them:
# Qt's QT_TESTCASE_BUILDDIR/QT_TESTCASE_SOURCEDIR (set per folder, and read by
# <QtTest> for QFINDTESTDATA, which the tests do not use: they have
# PAVOLINE_TEST_SOURCE_DIR) are undefined for every test. Benchmarks too are compiled
# this way: what they time is the libraries' optimised code (and the test support's,
# which sites are built with), not their drivers.
set(PAVOLINE_TEST_COMMON_OPTIONS -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
set(PAVOLINE_TESTS_ROOT ${CMAKE_SOURCE_DIR}/tests)
set(PAVOLINE_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/tests/bin)

# The fonts the tests measure text with. Every test runs with a fontconfig
# configuration of its own (FONTCONFIG_FILE) that lists only these files, from
# the packages scripts/install-deps installs, and fontconfig's own rules (aliases
# such as Arial -> Liberation Sans, hinting), named one by one: a verdict never
# depends on what else the machine has installed or how it is configured.
set(PAVOLINE_TEST_FONT_FILES
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf
  /usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf
  /usr/share/fonts/truetype/liberation2/LiberationMono-BoldItalic.ttf
  /usr/share/fonts/truetype/liberation2/LiberationMono-Italic.ttf
  /usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSerif-BoldItalic.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf)
# The rules Debian enables by default (fontconfig-config, fonts-dejavu-core), not
# the machine's local or per-user ones.
set(PAVOLINE_TEST_FONT_RULES
  /usr/share/fontconfig/conf.avail/10-hinting-slight.conf
  /usr/share/fontconfig/conf.avail/10-scale-bitmap-fonts.conf
  /usr/share/fontconfig/conf.avail/10-yes-antialias.conf
  /usr/share/fontconfig/conf.avail/11-lcdfilter-default.conf
  /etc/fonts/conf.avail/20-unhint-small-dejavu-sans-mono.conf
  /etc/fonts/conf.avail/20-unhint-small-dejavu-sans.conf
  /etc/fonts/conf.avail/20-unhint-small-dejavu-serif.conf
  /usr/share/fontconfig/conf.avail/20-unhint-small-vera.conf
  /usr/share/fontconfig/conf.avail/30-metric-aliases.conf
  /usr/share/fontconfig/conf.avail/40-nonlatin.conf
  /usr/share/fontconfig/conf.avail/45-generic.conf
  /usr/share/fontconfig/conf.avail/45-latin.conf
  /usr/share/fontconfig/conf.avail/48-spacing.conf
  /usr/share/fontconfig/conf.avail/49-sansserif.conf
  /etc/fonts/conf.avail/57-dejavu-sans-mono.conf
  /etc/fonts/conf.avail/57-dejavu-sans.conf
  /etc/fonts/conf.avail/57-dejavu-serif.conf
  /usr/share/fontconfig/conf.avail/60-generic.conf
  /usr/share/fontconfig/conf.avail/60-latin.conf
  /usr/share/fontconfig/conf.avail/65-fonts-persian.conf
  /usr/share/fontconfig/conf.avail/65-nonlatin.conf
  /usr/share/fontconfig/conf.avail/69-unifont.conf
  /usr/share/fontconfig/conf.avail/70-no-bitmaps.conf
  /usr/share/fontconfig/conf.avail/80-delicious.conf
  /usr/share/fontconfig/conf.avail/90-synthetic.conf)
set(PAVOLINE_TEST_FONTS_DIR ${CMAKE_BINARY_DIR}/tests/fonts)

# Writes the font set NAME: the pinned fonts plus EXTRA_FILES (files or globs),
# the pinned rules plus EXTRA_RULES, as ${PAVOLINE_TEST_FONTS_DIR}/NAME/fonts.conf
# beside a folder of links to its files. A file that is not installed is left
# out with a warning: the tests that need it then say which font is missing.
function(pavoline_test_font_set name)
  cmake_parse_arguments(F "" "" "EXTRA_FILES;EXTRA_RULES" ${ARGN})
  set(dir ${PAVOLINE_TEST_FONTS_DIR}/${name})
  set(files_dir ${dir}/files)
  file(REMOVE_RECURSE ${files_dir})
  file(MAKE_DIRECTORY ${files_dir} ${PAVOLINE_TEST_FONTS_DIR}/cache)
  set(files ${PAVOLINE_TEST_FONT_FILES})
  foreach(pattern IN LISTS F_EXTRA_FILES)
    file(GLOB found ${pattern})
    if(found)
      list(APPEND files ${found})
    else()
      list(APPEND files ${pattern})
    endif()
  endforeach()
  foreach(font IN LISTS files)
    if(EXISTS ${font})
      get_filename_component(base ${font} NAME)
      file(CREATE_LINK ${font} ${files_dir}/${base} SYMBOLIC)
    else()
      message(WARNING "Test font ${font} is not installed (scripts/install-deps --test): tests that measure text with it will fail")
    endif()
  endforeach()
  set(text "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n")
  string(APPEND text "<!-- Generated by cmake/PavolineTest.cmake: the font set \"${name}\" of the tests. -->\n<fontconfig>\n")
  string(APPEND text "  <dir>${files_dir}</dir>\n  <cachedir>${PAVOLINE_TEST_FONTS_DIR}/cache</cachedir>\n")
  foreach(rule IN LISTS PAVOLINE_TEST_FONT_RULES F_EXTRA_RULES)
    string(APPEND text "  <include ignore_missing=\"yes\">${rule}</include>\n")
  endforeach()
  string(APPEND text "</fontconfig>\n")
  file(CONFIGURE OUTPUT ${dir}/fonts.conf CONTENT "${text}")
endfunction()

# The pinned set every test runs with, and two that add a font Debian installs
# on many machines (ImageMagick and Ghostscript bring Droid Sans Fallback; Noto
# CJK is the desktop's CJK font): tests of text measurement also run with those
# (pavoline_add_test_font_variant) so that what depends on the fonts present stays seen.
pavoline_test_font_set(pinned)
pavoline_test_font_set(droid EXTRA_FILES /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf)
pavoline_test_font_set(noto EXTRA_FILES /usr/share/fonts/opentype/noto/Noto*CJK-Regular.ttc
  /usr/share/fonts/opentype/noto/Noto*CJK-Bold.ttc
  EXTRA_RULES /usr/share/fontconfig/conf.avail/70-fonts-noto-cjk.conf)
set(PAVOLINE_TEST_FONTCONFIG ${PAVOLINE_TEST_FONTS_DIR}/pinned/fonts.conf)

# No verdict depends on speed: a test's time limit only ends a test that hangs.
# It is at least this many seconds (TIMEOUT only raises it, for a test whose usual
# time on a busy two-core machine is more than a tenth of it), and QtTest's limit
# per test function (300 s by default) is the same, so that neither ends a test
# that is only slow because the machine is busy.
set(PAVOLINE_TEST_TIMEOUT_FLOOR 900)
set(PAVOLINE_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PAVOLINE_DATA_ROOT=${PAVOLINE_DATA_DIR}")

# Called once, by tests/CMakeLists.txt, after pavoline_testsupport exists.
function(pavoline_add_test_pch)
  set(anchor ${CMAKE_CURRENT_BINARY_DIR}/pavoline_test_pch.cpp)
  file(CONFIGURE OUTPUT ${anchor} CONTENT "// Builds the tests' precompiled header.\n")
  add_library(pavoline_test_pch STATIC ${anchor})
  target_link_libraries(pavoline_test_pch PRIVATE pavoline_lib pavoline_testsupport Qt6::Test)
  target_compile_options(pavoline_test_pch PRIVATE ${PAVOLINE_TEST_COMMON_OPTIONS} -O0)
  set_target_properties(pavoline_test_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_precompile_headers(pavoline_test_pch PRIVATE
    <QtTest/QtTest> ${PAVOLINE_TESTS_ROOT}/support/TestWaits.h <QtWidgets/QWidget> <QtGui/QImage> <QtXml/QDomDocument>)
endfunction()

# Why the test made of `sources` needs an executable of its own (empty: it can
# share its area's). Reads the sources and the headers of the test's folder.
function(pavoline_test_own_executable_reason out sources libs)
  set(reason "")
  list(LENGTH sources count)
  # Qt's modules and the system's libraries register nothing of their own: a
  # test that links them shares its area's executable; one that links a test
  # fixture shares the executable of the fixture's tests
  # (pavoline_test_fixture_group). Another library of ours (the web preview)
  # brings compile definitions that moc must see: its tests keep their own.
  set(foreign_libs ${libs})
  list(FILTER foreign_libs EXCLUDE REGEX "^(pavoline_test_.*|Qt6::.*|${CMAKE_DL_LIBS})$")
  if(foreign_libs)
    set(reason "links ${foreign_libs}")
  elseif(NOT count EQUAL 1)
    set(reason "several sources")
  else()
    list(GET sources 0 src)
    get_filename_component(base ${src} NAME_WE)
    get_filename_component(folder ${src} DIRECTORY)
    if(NOT src MATCHES "\\.cpp$")
      set(reason "not a C++ source")
    else()
      file(READ ${src} text)
      # Lines at the file's top level that name things outside the test: a
      # forward declaration of a class of the program, operators, qHash or
      # QTest::toString for the program's types (found by argument-dependent
      # lookup only in the type's own namespace).
      file(STRINGS ${src} global_lines REGEX
        "^(class|struct) [A-Za-z_0-9]+;|^[A-Za-z][^;(=]*[ \t*&](operator[ \t]*(==|!=|<<|<)|qHash[ \t]*\\(|toString[ \t]*\\()")
      if(text MATCHES "XML_MAPPING_REGISTER|Q_COREAPP_STARTUP_FUNCTION|Q_DECLARE_METATYPE|Q_INIT_RESOURCE|Q_IMPORT_PLUGIN|template[ \t]*<>|extern \"C\"|#[ \t]*include[ \t]*\"moc_")
        set(reason "code that must run or stand at global scope")
      elseif(global_lines)
        set(reason "declarations that must stand at global scope")
      elseif(NOT text MATCHES "QTEST_MAIN|QTEST_GUILESS_MAIN|QTEST_APPLESS_MAIN|int[ \t]+main[ \t]*\\(")
        set(reason "no main")
      elseif(text MATCHES "Q_OBJECT|Q_GADGET" AND NOT text MATCHES "#[ \t]*include[ \t]*\"${base}\\.moc\"")
        set(reason "moc output not included by the source")
      else()
        file(GLOB headers ${folder}/*.h ${folder}/*.hpp)
        foreach(header IN LISTS headers)
          file(STRINGS ${header} moc_lines REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
          if(moc_lines)
            set(reason "a header with Q_OBJECT in its folder")
          endif()
        endforeach()
      endif()
    endif()
  endif()
  set(${out} "${reason}" PARENT_SCOPE)
endfunction()

# The test as an executable of its own.
function(pavoline_add_test_executable name sources labels libs)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE pavoline_lib pavoline_testsupport Qt6::Test ${libs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PAVOLINE_TEST_BIN_DIR})
  target_compile_definitions(${name} PRIVATE
    PAVOLINE_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    PAVOLINE_BIN_DIR="${PAVOLINE_BIN_DIR}")
  target_compile_options(${name} PRIVATE ${PAVOLINE_TEST_COMMON_OPTIONS})
  add_dependencies(${name} pavoline_data)
  # A test of several sources is compiled as one unit: its sources share the
  # program's headers, which each would otherwise parse again.
  list(LENGTH sources source_count)
  if(source_count GREATER 1 AND PAVOLINE_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  endif()
  # tests/bin/NAME may still be the link to an area's executable (the test
  # shared it before): the linker must not write through it.
  add_custom_command(TARGET ${name} PRE_LINK
    COMMAND ${CMAKE_COMMAND} -E rm -f ${PAVOLINE_TEST_BIN_DIR}/${name} VERBATIM)
  pavoline_use_lean_moc(${name})
  target_compile_options(${name} PRIVATE -O0)
  target_precompile_headers(${name} REUSE_FROM pavoline_test_pch)
  # moc's (empty: the tests include their .moc) collection file needs no header.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# pavoline_add_test_helper(NAME SOURCES a.cpp ...)
# A fixture several tests share, compiled once (at -O0, with the tests'
# precompiled header) rather than once in every test that lists its source. A
# test uses it with LIBS NAME and shares the executable of the tests that link
# the same (pavoline_test_fixture_group), not its area's: a fixture may bring
# in what registers itself at start-up (a test kind), which the other tests of
# an area must not see. Its folder is on the users' include path.
function(pavoline_add_test_helper name)
  cmake_parse_arguments(H "" "" "SOURCES" ${ARGN})
  add_library(${name} STATIC ${H_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC pavoline_lib pavoline_testsupport Qt6::Test)
  target_compile_options(${name} PRIVATE ${PAVOLINE_TEST_COMMON_OPTIONS} -O0)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_precompile_headers(${name} REUSE_FROM pavoline_test_pch)
endfunction()

# The executable a test that links test fixtures shares: the one of the tests
# that link the same fixtures, whatever their area. What a fixture registers
# at start-up (a test kind) then reaches only the tests written for it. Empty
# for a test that links none.
function(pavoline_test_fixture_group out libs)
  set(own ${libs})
  list(FILTER own INCLUDE REGEX "^pavoline_test_")
  list(SORT own)
  list(TRANSFORM own REPLACE "^pavoline_test_" "")
  if(own)
    string(JOIN "_" group with ${own})
    string(MAKE_C_IDENTIFIER "${group}" group)
  else()
    set(group "")
  endif()
  set(${out} "${group}" PARENT_SCOPE)
endfunction()

function(pavoline_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT;COST" "SOURCES;LABELS;LIBS" ${ARGN})
  set(sources "")
  foreach(src IN LISTS T_SOURCES)
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND sources ${abs})
  endforeach()
  file(RELATIVE_PATH rel ${PAVOLINE_TESTS_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" area "${rel}")
  string(MAKE_C_IDENTIFIER "${area}" area)
  pavoline_test_fixture_group(group "${T_LIBS}")
  if(group)
    set(area ${group})
  endif()

  set(reason "")
  if(NOT PAVOLINE_TEST_SHARED_EXECUTABLES)
    set(reason "shared executables are off")
  else()
    pavoline_test_own_executable_reason(reason "${sources}" "${T_LIBS}")
  endif()
  if(NOT reason)
    # Two tests of an area whose sources have one name would include each
    # other's moc output.
    list(GET sources 0 src)
    get_filename_component(base ${src} NAME_WE)
    get_property(taken GLOBAL PROPERTY PAVOLINE_TEST_MOC_NAMES_${area})
    if(base IN_LIST taken)
      set(reason "a source name another test of ${area} has")
    endif()
  endif()

  if(reason)
    if(PAVOLINE_TEST_SHARED_EXECUTABLES)
      message(VERBOSE "Test ${name}: own executable (${reason})")
    endif()
    pavoline_add_test_executable(${name} "${sources}" "${T_LABELS}" "${T_LIBS}")
    add_test(NAME ${name} COMMAND ${name})
    set_property(GLOBAL PROPERTY PAVOLINE_TEST_COMMAND_OF_${name} ${name})
  else()
    set_property(GLOBAL APPEND PROPERTY PAVOLINE_TEST_MOC_NAMES_${area} ${base})
    set_property(GLOBAL APPEND PROPERTY PAVOLINE_TEST_AREAS ${area})
    set_property(GLOBAL APPEND PROPERTY PAVOLINE_TESTS_OF_${area} ${name})
    set_property(GLOBAL PROPERTY PAVOLINE_TEST_SOURCE_OF_${name} ${src})
    set_property(GLOBAL PROPERTY PAVOLINE_TEST_FOLDER_OF_${name} ${CMAKE_CURRENT_SOURCE_DIR})
    # The placeholder that carries what the folder's CMakeLists.txt adds to the
    # test (definitions, include folders, libraries, dependencies). Its one
    # source is a header, so that it compiles nothing: a compiled placeholder
    # per test cost a compiler start each, some 80 s of a cold build.
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_settings.h)
    file(CONFIGURE OUTPUT ${placeholder}
      CONTENT "// Carries the settings of the test ${name}; its code is built into tests_${area}.\n")
    add_library(${name} OBJECT ${placeholder})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF LINKER_LANGUAGE CXX)
    # A source added later with target_sources() compiles here, as the test's
    # would, and is linked into the area's executable.
    target_link_libraries(${name} PRIVATE pavoline_lib pavoline_testsupport Qt6::Test ${T_LIBS})
    target_compile_definitions(${name} PRIVATE PAVOLINE_BIN_DIR="${PAVOLINE_BIN_DIR}")
    add_test(NAME ${name} COMMAND tests_${area} ${name})
    set_property(GLOBAL PROPERTY PAVOLINE_TEST_COMMAND_OF_${name} tests_${area} ${name})
  endif()

  if(NOT T_TIMEOUT OR T_TIMEOUT LESS PAVOLINE_TEST_TIMEOUT_FLOOR)
    set(T_TIMEOUT ${PAVOLINE_TEST_TIMEOUT_FLOOR})
  endif()
  set_property(GLOBAL PROPERTY PAVOLINE_TEST_TIMEOUT_OF_${name} ${T_TIMEOUT})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "${PAVOLINE_TEST_ENVIRONMENT};QTEST_FUNCTION_TIMEOUT=${T_TIMEOUT}000;PAVOLINE_TEST_FONT_SET=pinned;FONTCONFIG_FILE=${PAVOLINE_TEST_FONTCONFIG}")
  if(T_COST)
    set_tests_properties(${name} PROPERTIES COST ${T_COST})
  endif()
endfunction()

# pavoline_add_test_font_variant(NAME OF TEST FONTS SET [ARGS ...])
# Runs the test TEST again as NAME, with the font set SET ("droid", "noto", or
# "machine": the machine's own fonts and configuration) and the QtTest arguments
# ARGS (test functions to run). The test reads the set's name from
# PAVOLINE_TEST_FONT_SET.
function(pavoline_add_test_font_variant name)
  cmake_parse_arguments(V "" "OF;FONTS" "ARGS" ${ARGN})
  get_property(command GLOBAL PROPERTY PAVOLINE_TEST_COMMAND_OF_${V_OF})
  get_property(timeout GLOBAL PROPERTY PAVOLINE_TEST_TIMEOUT_OF_${V_OF})
  if(V_FONTS STREQUAL "machine")
    set(fontconfig /etc/fonts/fonts.conf)
  else()
    set(fontconfig ${PAVOLINE_TEST_FONTS_DIR}/${V_FONTS}/fonts.conf)
  endif()
  add_test(NAME ${name} COMMAND ${command} ${V_ARGS})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${timeout}
    ENVIRONMENT "${PAVOLINE_TEST_ENVIRONMENT};QTEST_FUNCTION_TIMEOUT=${timeout}000;PAVOLINE_TEST_FONT_SET=${V_FONTS};FONTCONFIG_FILE=${fontconfig}")
endfunction()

# Called once, by tests/CMakeLists.txt, after every folder's tests are declared:
# makes the executable of each area from its tests.
function(pavoline_finish_tests)
  get_property(areas GLOBAL PROPERTY PAVOLINE_TEST_AREAS)
  if(NOT areas)
    return()
  endif()
  list(REMOVE_DUPLICATES areas)
  # Debian's interpreter: the one first on PATH may be another.
  find_program(PAVOLINE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(NOT PAVOLINE_PYTHON)
    find_program(PAVOLINE_PYTHON python3 REQUIRED)
  endif()
  set(generator ${CMAKE_SOURCE_DIR}/cmake/PavolineTestBatch.py)
  if(PAVOLINE_MOC_ALL_INCLUDES)
    set(moc Qt6::moc)
  else()
    set(moc ${PAVOLINE_LEAN_MOC})
  endif()

  foreach(area IN LISTS areas)
    get_property(tests GLOBAL PROPERTY PAVOLINE_TESTS_OF_${area})
    list(SORT tests)
    set(target tests_${area})
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches)
    set(moc_dir ${work}/moc)
    file(MAKE_DIRECTORY ${moc_dir})

    # The area's main(): picks the test by name.
    set(declarations "")
    set(entries "")
    foreach(name IN LISTS tests)
      string(MAKE_C_IDENTIFIER "${name}" id)
      string(APPEND declarations "int pavoline_test_entry_${id}(int argc, char **argv);\n")
      string(APPEND entries "    {\"${name}\", pavoline_test_entry_${id}},\n")
    endforeach()
    set(dispatcher ${work}/${target}_main.cpp)
    file(READ ${CMAKE_SOURCE_DIR}/cmake/PavolineTestMain.cpp.in main_template)
    string(REPLACE "@DECLARATIONS@" "${declarations}" main_text "${main_template}")
    string(REPLACE "@ENTRIES@" "${entries}" main_text "${main_text}")
    string(REPLACE "@AREA@" "${area}" main_text "${main_text}")
    file(CONFIGURE OUTPUT ${dispatcher} CONTENT "${main_text}" @ONLY)

    add_executable(${target} ${dispatcher})
    target_link_libraries(${target} PRIVATE pavoline_lib pavoline_testsupport Qt6::Test)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PAVOLINE_TEST_BIN_DIR}
      AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_include_directories(${target} PRIVATE ${moc_dir})
    target_compile_definitions(${target} PRIVATE PAVOLINE_BIN_DIR="${PAVOLINE_BIN_DIR}")
    # A test's classes now sit in an included file: GCC then warns about members
    # whose types come from the test's anonymous namespace, which is harmless
    # since the whole test is local to its batch.
    target_compile_options(${target} PRIVATE ${PAVOLINE_TEST_COMMON_OPTIONS} -O0 -Wno-subobject-linkage)
    target_precompile_headers(${target} REUSE_FROM pavoline_test_pch)
    set_source_files_properties(${dispatcher} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    add_dependencies(${target} pavoline_data)

    # Batches, in the order of the tests' names; benchmarks are batched like
    # the other tests (what they measure is the libraries' optimised code, and
    # their drivers compiled apart at -O2 without the precompiled header cost
    # a unit's fixed cost again for each area). Tests that
    # include the open site's whole header (pavoline_test_is_heavy) are batched
    # apart from the others and fewer to a unit: an edit of that header, or of
    # one such test, then recompiles a few small units, and never the units of
    # the tests that do not depend on it.
    set(batch 0)
    set(in_batch 0)
    set(manifest_text "")
    set(batch_sources "")
    set(batch_includes "")
    set(batch_mocs "")
    set(heavy_tests "")
    set(light_tests "")
    foreach(name IN LISTS tests)
      get_property(src GLOBAL PROPERTY PAVOLINE_TEST_SOURCE_OF_${name})
      pavoline_test_is_heavy(heavy ${src})
      if(heavy)
        list(APPEND heavy_tests ${name})
      else()
        list(APPEND light_tests ${name})
      endif()
    endforeach()
    list(LENGTH heavy_tests heavy_left)
    set(ordered_tests ${heavy_tests} ${light_tests})
    list(LENGTH ordered_tests remaining)
    foreach(name IN LISTS ordered_tests)
      get_property(src GLOBAL PROPERTY PAVOLINE_TEST_SOURCE_OF_${name})
      get_property(folder GLOBAL PROPERTY PAVOLINE_TEST_FOLDER_OF_${name})
      get_filename_component(base ${src} NAME_WE)
      # What the folder added to the test.
      get_target_property(defines ${name} COMPILE_DEFINITIONS)
      get_target_property(includes ${name} INCLUDE_DIRECTORIES)
      get_target_property(libraries ${name} LINK_LIBRARIES)
      string(APPEND manifest_text "test ${name}\nsource ${src}\n")
      string(APPEND manifest_text "define PAVOLINE_TEST_SOURCE_DIR=\"${folder}\"\n")
      if(defines)
        list(FILTER defines EXCLUDE REGEX "^PAVOLINE_BIN_DIR=")
        foreach(definition IN LISTS defines)
          string(APPEND manifest_text "define ${definition}\n")
        endforeach()
      endif()
      set(moc_includes -I${CMAKE_SOURCE_DIR}/src -I${PAVOLINE_TESTS_ROOT}/support -I${folder})
      if(includes)
        list(APPEND batch_includes ${includes})
        foreach(dir IN LISTS includes)
          list(APPEND moc_includes -I${dir})
        endforeach()
      endif()
      if(libraries)
        target_link_libraries(${target} PRIVATE ${libraries})
      endif()
      target_link_libraries(${target} PRIVATE ${name})
      # The test's own moc output, included by its source.
      set(moc_out ${moc_dir}/${base}.moc)
      add_custom_command(OUTPUT ${moc_out}
        COMMAND ${moc} ${moc_includes} --output-dep-file --dep-file-path ${moc_out}.d
                -o ${moc_out} ${src}
        DEPENDS ${src}
        DEPFILE ${moc_out}.d
        COMMENT "moc ${base}.cpp"
        VERBATIM)
      list(APPEND batch_mocs ${moc_out})
      target_sources(${target} PRIVATE ${moc_out})
      list(APPEND batch_sources ${src})
      add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ln -sfn ${target} ${PAVOLINE_TEST_BIN_DIR}/${name}
        VERBATIM)

      math(EXPR in_batch "${in_batch} + 1")
      math(EXPR remaining "${remaining} - 1")
      set(batch_size ${PAVOLINE_TEST_BATCH_SIZE})
      set(group_ends FALSE)
      if(heavy_left GREATER 0)
        set(batch_size ${PAVOLINE_TEST_HEAVY_BATCH_SIZE})
        math(EXPR heavy_left "${heavy_left} - 1")
        if(heavy_left EQUAL 0)
          set(group_ends TRUE)
        endif()
      endif()
      if(in_batch EQUAL batch_size OR remaining EQUAL 0 OR group_ends)
        set(manifest ${work}/test_${batch}.list)
        set(unit ${work}/test_${batch}.cpp)
        file(GENERATE OUTPUT ${manifest} CONTENT "${manifest_text}")
        add_custom_command(OUTPUT ${unit}
          COMMAND ${PAVOLINE_PYTHON} ${generator} ${manifest} ${unit}
          DEPENDS ${generator} ${manifest} ${batch_sources}
          COMMENT "Test batch ${target} ${batch}"
          VERBATIM)
        target_sources(${target} PRIVATE ${unit})
        set_source_files_properties(${unit} PROPERTIES OBJECT_DEPENDS "${batch_mocs}")
        if(batch_includes)
          list(REMOVE_DUPLICATES batch_includes)
          set_source_files_properties(${unit} PROPERTIES INCLUDE_DIRECTORIES "${batch_includes}")
        endif()
        math(EXPR batch "${batch} + 1")
        set(in_batch 0)
        set(manifest_text "")
        set(batch_sources "")
        set(batch_includes "")
        set(batch_mocs "")
      endif()
    endforeach()
  endforeach()
endfunction()
