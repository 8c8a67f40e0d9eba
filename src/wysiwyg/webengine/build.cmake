# The web preview drawn by Qt WebEngine. It is a library of its own, outside the
# editor floor, so that only the program and the one test that renders real
# pages load WebEngine; every other executable keeps the kinds' placeholders.
# Built when the option is on and Debian's qt6-webengine-dev is installed;
# without it the program builds and runs, showing placeholders.
option(PAVOLINE_WEB_PREVIEW "Draw the live previews of the canvas with Qt WebEngine" ON)
if(PAVOLINE_WEB_PREVIEW)
  find_package(Qt6 QUIET COMPONENTS WebEngineWidgets)
  if(Qt6WebEngineWidgets_FOUND)
    file(GLOB web_preview_sources CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
    add_library(pavoline_web_preview STATIC ${web_preview_sources})
    set_target_properties(pavoline_web_preview PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(pavoline_web_preview PUBLIC ${PAVOLINE_FLOOR_TARGET} Qt6::WebEngineWidgets)
    message(STATUS "Web previews: Qt WebEngine ${Qt6WebEngineWidgets_VERSION}")
  else()
    message(STATUS "Web previews: Qt WebEngine not found, the canvas shows placeholders")
  endif()
endif()
