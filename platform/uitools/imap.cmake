# Image maps of graphics.
list(APPEND uitools_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/imap.cxx)
list(APPEND uitools_LIBS basetools)

list(APPEND uitools_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/imap_test.cxx)
