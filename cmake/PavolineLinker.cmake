# A faster linker: GNU ld takes about two seconds of CPU for each of the ~90 test
# executables (mostly reading the shared libraries' symbol tables); mold
# (scripts/install-deps installs it) takes a tenth of that, gold a fifth. The output
# is the same kind of ELF file; -DPAVOLINE_LINKER=bfd goes back to GNU ld.
include(CheckLinkerFlag)
set(PAVOLINE_LINKER "" CACHE STRING "Linker for -fuse-ld= (empty: mold, else gold, else the default)")
if(PAVOLINE_LINKER)
  set(pavoline_linker_choices ${PAVOLINE_LINKER})
else()
  set(pavoline_linker_choices mold gold)
endif()
foreach(linker IN LISTS pavoline_linker_choices)
  check_linker_flag(CXX "-fuse-ld=${linker}" PAVOLINE_HAS_LINKER_${linker})
  if(PAVOLINE_HAS_LINKER_${linker})
    add_link_options(-fuse-ld=${linker})
    message(STATUS "Linking with ${linker}")
    break()
  endif()
endforeach()
