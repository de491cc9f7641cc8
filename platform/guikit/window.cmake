# Windows as a tree with input routing, their accessible objects, and the painting of window
# trees onto one surface.
list(APPEND guikit_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/window.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/accessible.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/winrender.cxx)

quor_test(guikit_window_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/qa/window_tree_test.cxx
        ${CMAKE_CURRENT_LIST_DIR}/qa/window_render_test.cxx
    LIBS guikit)
