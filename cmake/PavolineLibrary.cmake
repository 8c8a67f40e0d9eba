# The program's code compiles into one shared library per floor
# (cmake/PavolineFloors.cmake): libpavoline_core.so, libpavoline_swf.so, ...
# Each floor links the floor below it (and so every lower floor), never one above.
# The libraries are shared so that the static initialisers of every object file
# (class registrations by name, resources) run in every program that loads them;
# pavoline_lib, an interface target linking every floor, makes sure the program,
# the tools and the tests load them all.
include(${CMAKE_CURRENT_LIST_DIR}/PavolineFloors.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/PavolineUnityBuild.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/PavolineMoc.cmake)

# What every floor uses (the libraries are small enough that one set of
# dependencies is simpler than one per floor).
set(PAVOLINE_LIBRARY_DEPENDENCIES
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Xml Qt6::Network Qt6::Concurrent
  PkgConfig::LIBXML2 PkgConfig::LIBXSLT PkgConfig::LIBEXSLT
  JPEG::JPEG ZLIB::ZLIB CURL::libcurl QuaZip::QuaZip)

add_library(pavoline_lib INTERFACE)
# Every floor is loaded even when the program calls nothing in it: the class
# registrations it holds must run.
target_link_options(pavoline_lib INTERFACE "LINKER:--no-as-needed")

set(PAVOLINE_FLOOR_TARGETS "")
set(pavoline_floor_below "")
set(pavoline_pch_owner "")
foreach(floor IN LISTS PAVOLINE_FLOOR_NAMES)
  set(sources "")
  foreach(folder IN LISTS PAVOLINE_FLOOR_FOLDERS_${floor})
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp
      ${CMAKE_SOURCE_DIR}/src/${folder}/*.c
      ${CMAKE_SOURCE_DIR}/src/${folder}/*.h
      ${CMAKE_SOURCE_DIR}/src/${folder}/*.ui
      ${CMAKE_SOURCE_DIR}/src/${folder}/*.qrc)
    list(APPEND sources ${folder_sources})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "${PAVOLINE_NOT_IN_LIBRARIES_REGEX}")
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.(cpp|c)$")
  if(NOT compiled)
    continue()   # a floor still without code
  endif()

  # A resource file compiles to a data array that needs no header. rcc runs in
  # an object library of its own: a library's custom commands wait for every
  # library it links, and each floor's compilation waited for the floors below
  # to be linked; and its data is kept out of the precompiled header, whose
  # loading alone cost each resource file five seconds.
  set(resources ${sources})
  list(FILTER resources INCLUDE REGEX "\\.qrc$")
  list(FILTER sources EXCLUDE REGEX "\\.qrc$")
  set(resource_library "")
  if(resources)
    set(resource_library pavoline_${floor}_resources)
    add_library(${resource_library} OBJECT)
    set_target_properties(${resource_library} PROPERTIES
      AUTOMOC OFF AUTOUIC OFF AUTORCC OFF POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(${resource_library} PRIVATE Qt6::Core)
    set(resource_sources "")   # qt6_add_resources appends to the list
    qt6_add_resources(resource_sources ${resources})
    target_sources(${resource_library} PRIVATE ${resource_sources})
  endif()

  set(target pavoline_${floor})
  add_library(${target} SHARED ${sources})
  set_target_properties(${target} PROPERTIES
    AUTOUIC_SEARCH_PATHS ${CMAKE_SOURCE_DIR}/src
    # No per-library export macro: the floors export everything (default
    # visibility), and one precompiled header must fit them all.
    DEFINE_SYMBOL ""
    # moc reads only sources (no floor generates a header), so a floor's moc
    # step need not wait for the floors below to be linked. By default it does,
    # and each floor's compilation then waited for the one below: on two cores a
    # quarter of the libraries' build ran on one core.
    AUTOGEN_ORIGIN_DEPENDS OFF)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(${target} PUBLIC QT_DISABLE_DEPRECATED_UP_TO=0x050F00)
  target_link_libraries(${target} PUBLIC ${PAVOLINE_LIBRARY_DEPENDENCIES} ${pavoline_floor_below})
  if(resource_library)
    target_link_libraries(${target} PRIVATE ${resource_library})
  endif()
  # Every symbol a floor uses must come from itself or the floors below: a call
  # into a higher floor fails at link time, not only in scripts/check-floors.
  # Not in the fuzz build: clang links the sanitizers' and libFuzzer's run-time
  # into the programs only, and the libraries find it there when loaded.
  if(NOT PAVOLINE_FUZZ)
    target_link_options(${target} PRIVATE "LINKER:--no-undefined")
  endif()
  if(PAVOLINE_PRECOMPILED_HEADER)
    if(NOT pavoline_pch_owner)
      target_precompile_headers(${target} PRIVATE ${PAVOLINE_LIBRARY_PCH})
      set(pavoline_pch_owner ${target})
    else()
      target_precompile_headers(${target} REUSE_FROM ${pavoline_pch_owner})
    endif()
  endif()
  pavoline_unity_build(${target} "${sources}")
  pavoline_use_lean_moc(${target})
  target_link_libraries(pavoline_lib INTERFACE ${target})

  list(APPEND PAVOLINE_FLOOR_TARGETS ${target})
  foreach(folder IN LISTS PAVOLINE_FLOOR_FOLDERS_${floor})
    set(PAVOLINE_FOLDER_TARGET_${folder} ${target})
  endforeach()
  set(pavoline_floor_below ${target})
endforeach()

# A subsystem may add its own build steps (resources, generated files) in
# src/<folder>/build.cmake. There PAVOLINE_FLOOR_TARGET names the library of the
# folder's floor; act on it (not on pavoline_lib, which only gathers the floors).
file(GLOB PAVOLINE_BUILD_FRAGMENTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/build.cmake
  ${CMAKE_SOURCE_DIR}/src/*/*/build.cmake)
foreach(fragment ${PAVOLINE_BUILD_FRAGMENTS})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${fragment})
  string(REGEX REPLACE "/.*" "" folder "${rel}")
  set(PAVOLINE_FLOOR_TARGET ${PAVOLINE_FOLDER_TARGET_${folder}})
  if(NOT PAVOLINE_FLOOR_TARGET)
    message(FATAL_ERROR "${fragment}: the floor of src/${folder} has no library (no sources)")
  endif()
  include(${fragment})
endforeach()
unset(PAVOLINE_FLOOR_TARGET)
