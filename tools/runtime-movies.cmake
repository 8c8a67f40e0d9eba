# The two Flash movies that every generated site carries: small movies made at
# build time by our own SWF compiler from the descriptions in runtime-movies/,
# written where the installation's runtime files are (datas/resources_project/
# file_resources/flash/). No current browser plays Flash; they only tell a
# visitor that the site has an HTML version.
set(PAVOLINE_RUNTIME_MOVIES "")
foreach(movie tamsorel:swf resources:video)
  string(REPLACE ":" ";" parts ${movie})
  list(GET parts 0 name)
  list(GET parts 1 folder)
  set(description ${CMAKE_SOURCE_DIR}/tools/runtime-movies/tmsrl_${name}.xml)
  set(out ${PAVOLINE_DATA_DIR}/resources_project/file_resources/flash/${folder}/tmsrl_${name}.swf)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PAVOLINE_DATA_DIR}/resources_project/file_resources/flash/${folder}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:pavoline-swf> compile ${description} ${out}
    DEPENDS pavoline-swf ${description} VERBATIM)
  list(APPEND PAVOLINE_RUNTIME_MOVIES ${out})
endforeach()
add_custom_target(pavoline_runtime_movies ALL DEPENDS ${PAVOLINE_RUNTIME_MOVIES})
add_dependencies(pavoline pavoline_runtime_movies)
