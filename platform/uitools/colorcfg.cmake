# The office's colour settings, complex-text-layout, language and Asian options, and font lists.
list(APPEND uitools_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/colorcfg.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/ctloptions.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/langoptions.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/cjkoptions.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/ctrltool.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/editsyntaxhighlighter.cxx)
list(APPEND uitools_LIBS basetools)

list(APPEND uitools_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/colorcfg_test.cxx
    ${CMAKE_CURRENT_LIST_DIR}/qa/ctrltool_test.cxx
    ${CMAKE_CURRENT_LIST_DIR}/qa/editsyntaxhighlighter_test.cxx)
