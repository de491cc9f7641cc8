# Windows as a tree with input routing, their accessible objects, and the painting of window
# trees onto one surface.
list(APPEND guikit_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/window.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/desktopenv.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/keyboardlayout.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/clipboard.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/dragdrop.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/accessible.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/winrender.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/ctrl.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/edit.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/lstbox.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/scrbar.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/tabctrl.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/toolbox.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/status.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/prgsbar.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/headbar.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/split.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/tabbar.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/ruler.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/menu.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/menuwin.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/mnemonic.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/dockwin.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/treelist.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/dialog.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/dlgres.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/help.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/scrwnd.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/valueset.cxx)

quor_test(guikit_window_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/qa/window_tree_test.cxx
        ${CMAKE_CURRENT_LIST_DIR}/qa/window_render_test.cxx
        ${CMAKE_CURRENT_LIST_DIR}/qa/clipboard_test.cxx
    LIBS guikit compimpl testsupport)

target_sources(guikit_window_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/qa/controls_test.cxx
    ${CMAKE_CURRENT_LIST_DIR}/qa/mnemonic_test.cxx)
target_link_libraries(guikit_window_test PRIVATE office)

quor_fuzzer(windowres_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/windowres_fuzzer.cxx
    LIBS guikit CORPUS ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus/windowres)

# The task pane lists of system windows.
list(APPEND guikit_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/taskpanelist.cxx)

# Dialog controls fitted to their texts, dialogs centred over their parents.
list(APPEND guikit_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/dlglayout.cxx)
