# The help viewer links Qt's help engine and printing.
target_link_libraries(${PAVOLINE_FLOOR_TARGET} PUBLIC Qt6::Help Qt6::PrintSupport)

# The filter calls of the help window need Qt's deprecated filter interface
# visible: that file is compiled alone, without the shared precompiled header.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/HelpWindowFilters.cpp PROPERTIES
  SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
