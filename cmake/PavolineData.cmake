# The installation data: data/ in the source tree becomes datas/ beside the executable.
# Catalogues (*.ts) are compiled to *.qm with lrelease on the way.
# The manual (data/manual/) is compiled instead of copied, see tools/pavoline-manual.cmake.
file(GLOB_RECURSE PAVOLINE_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
list(FILTER PAVOLINE_DATA_FILES EXCLUDE REGEX "/data/manual/")
set(PAVOLINE_DATA_OUTPUTS "")
foreach(src ${PAVOLINE_DATA_FILES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/data ${src})
  if(rel MATCHES "^languages/references/")
    # Reference catalogues of the translation editor stay TS: copied, never compiled.
    set(out ${PAVOLINE_DATA_DIR}/${rel})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
      DEPENDS ${src} VERBATIM)
    list(APPEND PAVOLINE_DATA_OUTPUTS ${out})
    continue()
  elseif(rel MATCHES "\\.d/[^/]*\\.ts$")
    # A part of a catalogue (see below): compiled with its catalogue, not alone.
    continue()
  elseif(rel MATCHES "\\.ts$")
    string(REGEX REPLACE "\\.ts$" ".qm" rel_qm ${rel})
    set(out ${PAVOLINE_DATA_DIR}/${rel_qm})
    get_filename_component(out_dir ${out} DIRECTORY)
    # A catalogue "x.ts" may have parts in "x.d/*.ts" (one per area of the program,
    # so that areas add their texts without touching one shared file): all are
    # compiled together into "x.qm".
    string(REGEX REPLACE "\\.ts$" ".d" parts_dir ${src})
    file(GLOB catalogue_parts CONFIGURE_DEPENDS ${parts_dir}/*.ts)
    list(SORT catalogue_parts)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND Qt6::lrelease -silent ${src} ${catalogue_parts} -qm ${out}
      DEPENDS ${src} ${catalogue_parts} VERBATIM)
  else()
    set(out ${PAVOLINE_DATA_DIR}/${rel})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
      DEPENDS ${src} VERBATIM)
  endif()
  list(APPEND PAVOLINE_DATA_OUTPUTS ${out})
endforeach()
# The English reference catalogue of the program's interface, for the
# translation editor: the English catalogue with all its parts, as one TS file.
file(GLOB pavoline_app_en_parts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/languages/app_en.d/*.ts)
list(SORT pavoline_app_en_parts)
set(pavoline_app_en_reference ${PAVOLINE_DATA_DIR}/languages/references/app_en.ts)
add_custom_command(OUTPUT ${pavoline_app_en_reference}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PAVOLINE_DATA_DIR}/languages/references
  COMMAND Qt6::lconvert -i ${CMAKE_SOURCE_DIR}/data/languages/app_en.ts ${pavoline_app_en_parts}
          -o ${pavoline_app_en_reference}
  DEPENDS ${CMAKE_SOURCE_DIR}/data/languages/app_en.ts ${pavoline_app_en_parts} VERBATIM)
list(APPEND PAVOLINE_DATA_OUTPUTS ${pavoline_app_en_reference})
# The generated sites' reference is their English catalogue itself, so that
# every text a visitor reads is offered to translators.
set(pavoline_web_en_reference ${PAVOLINE_DATA_DIR}/languages/references/web_en.ts)
add_custom_command(OUTPUT ${pavoline_web_en_reference}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PAVOLINE_DATA_DIR}/languages/references
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/languages/web_en.ts
          ${pavoline_web_en_reference}
  DEPENDS ${CMAKE_SOURCE_DIR}/data/languages/web_en.ts VERBATIM)
list(APPEND PAVOLINE_DATA_OUTPUTS ${pavoline_web_en_reference})

# The shipped translations of one piece (no parts folder) are references too:
# a translator's working copy starts from them, and a release falls back on
# them before English, so that releasing never hides a shipped text behind an
# emptier catalogue.
file(GLOB pavoline_translated_catalogues CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/languages/*_*.ts)
foreach(src ${pavoline_translated_catalogues})
  get_filename_component(name ${src} NAME)
  string(REGEX REPLACE "\\.ts$" ".d" parts_dir ${src})
  if(name MATCHES "_en\\.ts$" OR IS_DIRECTORY ${parts_dir})
    continue()
  endif()
  set(out ${PAVOLINE_DATA_DIR}/languages/references/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PAVOLINE_DATA_DIR}/languages/references
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
    DEPENDS ${src} VERBATIM)
  list(APPEND PAVOLINE_DATA_OUTPUTS ${out})
endforeach()

add_custom_target(pavoline_data ALL DEPENDS ${PAVOLINE_DATA_OUTPUTS})
