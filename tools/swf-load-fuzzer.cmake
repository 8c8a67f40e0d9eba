# libFuzzer harness of SWF loading under AddressSanitizer; needs clang. Off by
# default (not part of CI): the record sources are built into it directly with
# the fuzzer's instrumentation.
option(PAVOLINE_SWF_FUZZER "Build the SWF loading fuzzer (clang only)" OFF)
if(PAVOLINE_SWF_FUZZER)
  file(GLOB swf_fuzz_sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/swf/core/*.cpp
       ${CMAKE_SOURCE_DIR}/src/swf/records/*.cpp
       ${CMAKE_SOURCE_DIR}/src/swf_reader/*.cpp)
  add_executable(swf-load-fuzzer ${swf_fuzz_sources}
                 ${CMAKE_SOURCE_DIR}/src/swf/compiler/SwfFile.cpp
                 ${CMAKE_SOURCE_DIR}/src/swf_reader/tools/swf_load_fuzzer.cpp)
  target_include_directories(swf-load-fuzzer PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(swf-load-fuzzer PRIVATE -fsanitize=fuzzer,address,undefined -g -O1)
  target_link_options(swf-load-fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
  # libxml2 as the library links it (found through pkg-config at the top).
  target_link_libraries(swf-load-fuzzer PRIVATE Qt6::Core PkgConfig::LIBXML2 ZLIB::ZLIB)
endif()
