# All subsystems compile into one shared library. The subsystems call each other in
# both directions, so one library avoids link cycles; being shared, it runs the
# static initialisers of every object file and keeps the test executables small.
file(GLOB_RECURSE PAVOLINE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.cpp
  ${CMAKE_SOURCE_DIR}/src/*.c
  ${CMAKE_SOURCE_DIR}/src/*.h
  ${CMAKE_SOURCE_DIR}/src/*.ui
  ${CMAKE_SOURCE_DIR}/src/*.qrc)
list(FILTER PAVOLINE_SOURCES EXCLUDE REGEX "/src/app/main\\.cpp$")
list(FILTER PAVOLINE_SOURCES EXCLUDE REGEX "/src/[^/]+/tools/")

add_library(pavoline_lib SHARED ${PAVOLINE_SOURCES})
set_target_properties(pavoline_lib PROPERTIES OUTPUT_NAME pavoline AUTOUIC_SEARCH_PATHS ${CMAKE_SOURCE_DIR}/src)
target_include_directories(pavoline_lib PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(pavoline_lib PUBLIC
  QT_DISABLE_DEPRECATED_UP_TO=0x050F00)
target_link_libraries(pavoline_lib PUBLIC
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Xml Qt6::Network Qt6::Concurrent
  PkgConfig::LIBXML2 PkgConfig::LIBXSLT PkgConfig::LIBEXSLT
  JPEG::JPEG ZLIB::ZLIB CURL::libcurl QuaZip::QuaZip)
target_precompile_headers(pavoline_lib PRIVATE
  <QtCore/QString> <QtCore/QList> <QtCore/QMap> <QtCore/QHash> <QtCore/QObject>
  <QtCore/QFile> <QtCore/QDir> <QtCore/QVariant> <QtXml/QDomDocument>
  <QtGui/QColor> <QtGui/QImage> <QtWidgets/QWidget>)

include(${CMAKE_CURRENT_LIST_DIR}/PavolineUnityBuild.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/PavolineMoc.cmake)
pavoline_use_lean_moc(pavoline_lib)

# A subsystem may add its own build steps (resources, generated files) in
# src/<folder>/build.cmake; they act on the target pavoline_lib.
file(GLOB PAVOLINE_BUILD_FRAGMENTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/build.cmake
  ${CMAKE_SOURCE_DIR}/src/*/*/build.cmake)
foreach(fragment ${PAVOLINE_BUILD_FRAGMENTS})
  include(${fragment})
endforeach()
