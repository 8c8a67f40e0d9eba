# Unity build of the floor libraries: each library's .cpp files are compiled in batches, each
# batch one generated file that #includes a few sources. Every source then parses the Qt and
# project headers (and loads the precompiled header, some 150 MB) once per batch instead of
# once per file, and shared templates are instantiated once per batch. On a two-core machine
# that fixed cost of a compilation unit was about half of the library's clean build. The
# batches are large: at -O2 every unit also generates again each inline function and
# template of Qt and of the project that its files use, and the files of one subsystem use
# mostly the same. On two cores the libraries took 1,695 processor seconds in batches of
# 10 (packs of 16) and 1,326 s in batches of 25 (packs of 40), 80 and 30 units.
#
# A folder of PAVOLINE_UNITY_BATCH_SIZE sources or more is batched on its own, that many to a
# batch, so a file added to it only meets the files of its folder and an edit recompiles
# its batch only. Smaller folders of one subsystem (src/<subsystem>/...) are packed
# together, whole and in order, up to PAVOLINE_UNITY_PACK_SIZE sources to a batch: most
# folders hold one to four files, and a batch each made the per-unit cost dominate. A file
# added to a small folder can shift the packs after it in its subsystem, never elsewhere.
# The lists are sorted, so the batches are the same on every machine.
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
set(PAVOLINE_UNITY_BATCH_SIZE 25 CACHE STRING "Most sources of one folder per unity batch (and the size from which a folder is batched alone)")
set(PAVOLINE_UNITY_PACK_SIZE 40 CACHE STRING "Most sources of small folders of one subsystem per unity batch")

# Sources compiled on their own, relative to src/.
set(PAVOLINE_UNITY_BUILD_EXCLUDE
)

# Sets up the unity batches of one floor library.
function(pavoline_unity_build target sources)
  # Each source ends by including the moc output of its own header
  # (#include "moc_File.cpp"), so the meta-object code is compiled where the
  # header is parsed already, in the source's batch. moc's collection file is
  # then empty and needs no precompiled header (loading it cost a few
  # processor seconds a floor). A header whose source forgets the include
  # still works: its moc output lands in that file, which parses its headers.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  if(NOT PAVOLINE_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # The batched sources of each folder, folders in the order met (sources are sorted).
  set(folders "")
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.(cpp|c)$")
      continue()
    endif()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${src})
    if(rel IN_LIST PAVOLINE_UNITY_BUILD_EXCLUDE)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    get_source_file_property(skipped ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(skipped)
      continue()
    endif()
    get_filename_component(dir ${rel} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${dir}" key)
    if(NOT key IN_LIST folders)
      list(APPEND folders ${key})
      string(REGEX REPLACE "/.*" "" subsystem "${dir}")
      set(subsystem_of_${key} ${subsystem})
      set(sources_of_${key} "")
    endif()
    list(APPEND sources_of_${key} ${src})
  endforeach()

  set(pack_subsystem "")
  set(pack_key "")
  set(pack_count 0)
  set(pack_index 0)
  foreach(key IN LISTS folders)
    list(LENGTH sources_of_${key} count)
    if(count GREATER_EQUAL PAVOLINE_UNITY_BATCH_SIZE)
      set(index 0)
      foreach(src IN LISTS sources_of_${key})
        math(EXPR batch "${index} / ${PAVOLINE_UNITY_BATCH_SIZE}")
        math(EXPR index "${index} + 1")
        set_source_files_properties(${src} PROPERTIES UNITY_GROUP ${key}_${batch})
      endforeach()
      continue()
    endif()
    math(EXPR packed "${pack_count} + ${count}")
    if(NOT subsystem_of_${key} STREQUAL pack_subsystem OR packed GREATER PAVOLINE_UNITY_PACK_SIZE)
      # A new pack, numbered within its subsystem (a floor may list the
      # folders of one subsystem apart).
      set(pack_subsystem ${subsystem_of_${key}})
      string(MAKE_C_IDENTIFIER "${pack_subsystem}" pack_key)
      if(NOT DEFINED next_pack_of_${pack_key})
        set(next_pack_of_${pack_key} 0)
      endif()
      set(pack_index ${next_pack_of_${pack_key}})
      math(EXPR next_pack_of_${pack_key} "${pack_index} + 1")
      set(packed ${count})
    endif()
    set(pack_count ${packed})
    foreach(src IN LISTS sources_of_${key})
      set_source_files_properties(${src} PROPERTIES UNITY_GROUP ${pack_key}_small_${pack_index})
    endforeach()
  endforeach()
endfunction()
