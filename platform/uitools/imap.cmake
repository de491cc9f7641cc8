# Image maps of graphics.
list(APPEND uitools_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/imap.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/unoimap.cxx)
list(APPEND uitools_LIBS basetools commonhelp compimpl)

list(APPEND uitools_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/imap_test.cxx
    ${CMAKE_CURRENT_LIST_DIR}/qa/unoimap_test.cxx)
