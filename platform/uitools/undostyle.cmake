# Undo manager and actions; style sheets and style sheet pools.
list(APPEND uitools_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/undo.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/style.cxx)
list(APPEND uitools_LIBS itemstore basetools compimpl)

list(APPEND uitools_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/undo_test.cxx
    ${CMAKE_CURRENT_LIST_DIR}/qa/style_test.cxx)
