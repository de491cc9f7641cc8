# The X11 display backend: top windows on an X display through xcb and cairo's xcb surface,
# keys through xkbcommon, the clipboard's owner followed through XFixes, the displays counted
# and followed through RandR. The toolkit stays
# headless until a program opens a display.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GUIKIT_X11 REQUIRED IMPORTED_TARGET xcb xcb-xkb xcb-xfixes xcb-randr cairo-xcb xkbcommon
    xkbcommon-x11)
list(APPEND guikit_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/x11/x11display.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/x11/x11keys.cxx)
list(APPEND guikit_PRIVATE_LIBS PkgConfig::GUIKIT_X11)

# Under an Xvfb the test starts on a display number of its own; the peers are xwininfo,
# xdotool, xrandr and ImageMagick's import; the shown pointer is read through XFixes.
pkg_check_modules(GUIKIT_X11_TEST REQUIRED IMPORTED_TARGET xcb-xfixes)
quor_test(guikit_x11_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/x11_display_test.cxx
    LIBS guikit compimpl testsupport PkgConfig::GUIKIT_X11 PkgConfig::GUIKIT_X11_TEST
    ONE_PROCESS)
