# The floors of the program: one shared library per floor, each made of a few
# folders of src/, listed from the bottom up. A floor links only the floors
# below it, and its sources include headers only from its own floor and the
# floors below (scripts/check-floors reads this same table and fails the build
# otherwise). Where a lower floor needs something of a higher one, it declares a
# narrow interface on its own floor that the higher floor implements and
# installs at start-up (see the README).
#
# Every folder directly under src/ must be listed here: a new folder is a
# configure error until it is given its floor. A floor whose folders hold no
# sources yet makes no library.
#
# Format (read by scripts/check-floors too): one quoted "floor: folder folder..."
# entry per line, bottom floor first.
set(PAVOLINE_FLOORS
  "core: core"
  "swf: swf swf_reader"
  "model: model"
  "project: project"
  "generation: generation"
  "widgets: widgets"
  "editor: wysiwyg"
  "components: components"
  "rest: publishing filecopy resources dialogs traductor help legacy market_settings"
  "app: app"
)

# Sources that are not part of any library: the program's main(), the
# command-line tools (tools/*.cmake build them) and the WebEngine previews (their
# own library, src/wysiwyg/webengine/build.cmake).
set(PAVOLINE_NOT_IN_LIBRARIES_REGEX "/src/app/main\\.cpp$|/src/[^/]+/tools/|/src/wysiwyg/webengine/")

# The precompiled header of the libraries, compiled once (by the bottom floor)
# and reused by every floor.
set(PAVOLINE_LIBRARY_PCH
  <QtCore/QString> <QtCore/QList> <QtCore/QMap> <QtCore/QHash> <QtCore/QObject>
  <QtCore/QFile> <QtCore/QDir> <QtCore/QVariant> <QtXml/QDomDocument>
  <QtGui/QColor> <QtGui/QImage> <QtWidgets/QWidget>)

# The floor names in order, and per folder its floor.
set(PAVOLINE_FLOOR_NAMES "")
foreach(entry IN LISTS PAVOLINE_FLOORS)
  if(NOT entry MATCHES "^([a-z_]+):(.*)$")
    message(FATAL_ERROR "PavolineFloors.cmake: malformed floor entry \"${entry}\"")
  endif()
  set(floor ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" folders)
  separate_arguments(folders UNIX_COMMAND "${folders}")
  list(APPEND PAVOLINE_FLOOR_NAMES ${floor})
  set(PAVOLINE_FLOOR_FOLDERS_${floor} ${folders})
  foreach(folder IN LISTS folders)
    if(DEFINED PAVOLINE_FOLDER_FLOOR_${folder})
      message(FATAL_ERROR "PavolineFloors.cmake: src/${folder} is listed on two floors")
    endif()
    set(PAVOLINE_FOLDER_FLOOR_${folder} ${floor})
  endforeach()
endforeach()

# Every folder of src/ must have its floor.
file(GLOB pavoline_src_entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*)
foreach(entry IN LISTS pavoline_src_entries)
  if(IS_DIRECTORY ${entry})
    get_filename_component(folder ${entry} NAME)
    if(NOT DEFINED PAVOLINE_FOLDER_FLOOR_${folder})
      message(FATAL_ERROR
        "src/${folder} belongs to no floor. Add it to the floor it belongs to in "
        "cmake/PavolineFloors.cmake (PAVOLINE_FLOORS): the lowest floor whose code "
        "it needs, since a floor may include only its own and lower floors' headers.")
    endif()
  endif()
endforeach()
