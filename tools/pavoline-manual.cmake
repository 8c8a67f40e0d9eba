# The program's own manual (data/manual/: "manual.toc", "manual.qhp", header
# pictures, one folder of pages per language) compiled by the program's manual
# compiler into datas/doc/ ("en.qch" and "manual.qhc"), where the help window
# opens them. The compiler works inside its source folder, so it is handed a
# fresh copy in the build folder.
add_executable(pavoline-manual ${CMAKE_SOURCE_DIR}/src/help/tools/pavoline_manual.cpp)
target_link_libraries(pavoline-manual PRIVATE pavoline_lib)

set(PAVOLINE_MANUAL_SOURCE_DIR ${CMAKE_SOURCE_DIR}/data/manual)
set(PAVOLINE_MANUAL_WORK_DIR ${CMAKE_BINARY_DIR}/manual-sources)
set(PAVOLINE_MANUAL_DIR ${PAVOLINE_DATA_DIR}/doc)
file(GLOB_RECURSE PAVOLINE_MANUAL_FILES CONFIGURE_DEPENDS ${PAVOLINE_MANUAL_SOURCE_DIR}/*)
set(PAVOLINE_MANUAL_QHC ${PAVOLINE_MANUAL_DIR}/manual.qhc)
add_custom_command(OUTPUT ${PAVOLINE_MANUAL_QHC} ${PAVOLINE_MANUAL_DIR}/en.qch
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${PAVOLINE_MANUAL_WORK_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PAVOLINE_MANUAL_SOURCE_DIR} ${PAVOLINE_MANUAL_WORK_DIR}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:pavoline-manual> ${PAVOLINE_MANUAL_WORK_DIR} ${PAVOLINE_MANUAL_DIR}
  DEPENDS pavoline-manual ${PAVOLINE_MANUAL_FILES} VERBATIM)
add_custom_target(pavoline_manual ALL DEPENDS ${PAVOLINE_MANUAL_QHC})
add_dependencies(pavoline pavoline_manual)
