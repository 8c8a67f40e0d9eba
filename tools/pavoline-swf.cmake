# Command-line front of the SWF compiler, used by the tests to compile end to end.
add_executable(pavoline-swf ${CMAKE_SOURCE_DIR}/src/swf/tools/pavoline_swf.cpp)
target_link_libraries(pavoline-swf PRIVATE pavoline_lib)
