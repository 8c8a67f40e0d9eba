# The program's own manual: data/manual/ is a Qt help project (pages, images,
# "manual.qhp") and its collection project; qhelpgenerator compiles them into
# datas/doc/ ("en.qch" and "manual.qhc"), where the help window opens them.
set(PAVOLINE_MANUAL_SOURCE_DIR ${CMAKE_SOURCE_DIR}/data/manual)
set(PAVOLINE_MANUAL_DIR ${PAVOLINE_DATA_DIR}/doc)

if(TARGET Qt6::qhelpgenerator)
  set(PAVOLINE_QHELPGENERATOR Qt6::qhelpgenerator)
else()
  find_program(PAVOLINE_QHELPGENERATOR qhelpgenerator
    HINTS /usr/lib/qt6/libexec ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS} REQUIRED)
endif()

file(GLOB_RECURSE PAVOLINE_MANUAL_FILES CONFIGURE_DEPENDS ${PAVOLINE_MANUAL_SOURCE_DIR}/*)
set(PAVOLINE_MANUAL_QCH ${PAVOLINE_MANUAL_DIR}/en.qch)
set(PAVOLINE_MANUAL_QHC ${PAVOLINE_MANUAL_DIR}/manual.qhc)
add_custom_command(OUTPUT ${PAVOLINE_MANUAL_QCH}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PAVOLINE_MANUAL_DIR}
  COMMAND ${PAVOLINE_QHELPGENERATOR} -s ${PAVOLINE_MANUAL_SOURCE_DIR}/manual.qhp -o ${PAVOLINE_MANUAL_QCH}
  DEPENDS ${PAVOLINE_MANUAL_FILES} VERBATIM)
# The collection registers "en.qch" by a path relative to itself, so it is made
# in the installation folder from a copy of its project.
add_custom_command(OUTPUT ${PAVOLINE_MANUAL_QHC}
  COMMAND ${CMAKE_COMMAND} -E copy ${PAVOLINE_MANUAL_SOURCE_DIR}/manual.qhcp ${PAVOLINE_MANUAL_DIR}/manual.qhcp
  COMMAND ${CMAKE_COMMAND} -E rm -f ${PAVOLINE_MANUAL_QHC}
  COMMAND ${PAVOLINE_QHELPGENERATOR} -s manual.qhcp -o manual.qhc
  COMMAND ${CMAKE_COMMAND} -E rm -f manual.qhcp
  WORKING_DIRECTORY ${PAVOLINE_MANUAL_DIR}
  DEPENDS ${PAVOLINE_MANUAL_QCH} ${PAVOLINE_MANUAL_SOURCE_DIR}/manual.qhcp VERBATIM)
list(APPEND PAVOLINE_DATA_OUTPUTS ${PAVOLINE_MANUAL_QCH} ${PAVOLINE_MANUAL_QHC})
