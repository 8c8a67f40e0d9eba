# The model sites a new site starts from (besides the empty one, which is
# installation data): made at build time by the program itself
# (src/app/tools/pavoline_models.cpp and its makers in src/app/tools/models/),
# pages, pictures, snapshots and all, into the installation's model-sites
# folder, with the lists the new-site chooser shows.
file(GLOB PAVOLINE_MODEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/tools/models/*.cpp)
add_executable(pavoline-models ${CMAKE_SOURCE_DIR}/src/app/tools/pavoline_models.cpp ${PAVOLINE_MODEL_SOURCES})
target_include_directories(pavoline-models PRIVATE ${CMAKE_SOURCE_DIR}/src/app/tools)
target_link_libraries(pavoline-models PRIVATE pavoline_lib)

set(PAVOLINE_MODELS_DIR ${PAVOLINE_DATA_DIR}/library_project/biblio_sites/projects)
set(PAVOLINE_MODEL_LISTS ${PAVOLINE_MODELS_DIR}/$virtual_dir_projects_en.xml ${PAVOLINE_MODELS_DIR}/$virtual_dir_projects_fr.xml)
add_custom_command(OUTPUT ${PAVOLINE_MODEL_LISTS}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:pavoline-models> ${PAVOLINE_MODELS_DIR}
  DEPENDS pavoline-models VERBATIM)
add_custom_target(pavoline_models ALL DEPENDS ${PAVOLINE_MODEL_LISTS})
# The empty model is there first: the lists name it too.
add_dependencies(pavoline_models pavoline_data)
add_dependencies(pavoline pavoline_models)
