# Unity build of the floor libraries: each library's .cpp files are compiled in batches, each
# batch one generated file that #includes a few sources of ONE folder. Every source
# then parses the Qt and project headers once per batch instead of once per file,
# and shared templates are instantiated once per batch: that roughly halves the
# clean build of the library.
#
# Batches never mix folders, so a file added to a folder can only meet the files of
# that folder (usually one topic, one owner), and they hold at most
# PAVOLINE_UNITY_BATCH_SIZE files, so an edit recompiles a handful of files, not a
# subsystem. The list is sorted, so a new file shifts only the batches of its own
# folder.
#
# What can clash in a batch: names at file scope that are local to a file (anonymous
# namespace, static, file-local `using namespace`, #define without #undef) when two
# files of one batch use the same name. A clash shows as a compile error
# ("redefinition of ...") in the batch's unity_*.cxx. To keep a file out of the
# batches, either rename the local name (preferred: give it a name that says what it
# is for), or opt the file out:
#   - in the folder's own src/<folder>/build.cmake:
#       set_source_files_properties(${CMAKE_SOURCE_DIR}/src/<folder>/File.cpp
#                                   PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
#   - or add its path (relative to src/) to PAVOLINE_UNITY_BUILD_EXCLUDE below.
# -DPAVOLINE_UNITY_BUILD=OFF builds every file on its own (to check that each source
# includes what it uses, or to bisect a suspected clash).
option(PAVOLINE_UNITY_BUILD "Compile the libraries' sources in batches per folder" ON)
option(PAVOLINE_PRECOMPILED_HEADER "Compile the libraries with their precompiled header" ON)
set(PAVOLINE_UNITY_BATCH_SIZE 8 CACHE STRING "Most sources of one folder per unity batch")

# Sources compiled on their own, relative to src/.
set(PAVOLINE_UNITY_BUILD_EXCLUDE
)

# Sets up the unity batches of one floor library.
function(pavoline_unity_build target sources)
  if(NOT PAVOLINE_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.(cpp|c)$")
      continue()
    endif()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${src})
    if(rel IN_LIST PAVOLINE_UNITY_BUILD_EXCLUDE)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    get_filename_component(dir ${rel} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${dir}" key)
    if(NOT DEFINED unity_count_${key})
      set(unity_count_${key} 0)
    endif()
    math(EXPR batch "${unity_count_${key}} / ${PAVOLINE_UNITY_BATCH_SIZE}")
    math(EXPR unity_count_${key} "${unity_count_${key}} + 1")
    set_source_files_properties(${src} PROPERTIES UNITY_GROUP ${key}_${batch})
  endforeach()
endfunction()
