# The access password's strength is judged by zxcvbn, which knows common
# passwords, words, names, keyboard patterns, dates and repeats.
find_path(ZXCVBN_INCLUDE_DIR zxcvbn.h REQUIRED)
find_library(ZXCVBN_LIBRARY zxcvbn REQUIRED)
target_include_directories(${PAVOLINE_FLOOR_TARGET} PRIVATE ${ZXCVBN_INCLUDE_DIR})
target_link_libraries(${PAVOLINE_FLOOR_TARGET} PRIVATE ${ZXCVBN_LIBRARY})
