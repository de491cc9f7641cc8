# Output devices, fonts and text measurement, map modes, metafiles and their actions.
list(APPEND guikit_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/mapmod.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/font.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/region.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/gdimtf.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/wmfwrite.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/metaact.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/outdev.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/outdevmap.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/outdevtext.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/charmap.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/outdevraster.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/virdev.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/fontinstance.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/fontresolve.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/cairorender.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/svapp.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/msgbox.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/urlfieldarea.cxx)

# Fonts are measured (and text rendered) from the installed font files.
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GUIKIT_CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ft)
list(APPEND guikit_PRIVATE_LIBS Freetype::Freetype Fontconfig::Fontconfig PkgConfig::GUIKIT_CAIRO)

quor_test(guikit_device_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/qa/device_mapmode_test.cxx
        ${CMAKE_CURRENT_LIST_DIR}/qa/device_metafile_test.cxx
        ${CMAKE_CURRENT_LIST_DIR}/qa/device_text_test.cxx
        ${CMAKE_CURRENT_LIST_DIR}/qa/device_raster_test.cxx
        ${CMAKE_CURRENT_LIST_DIR}/qa/device_loop_test.cxx
    LIBS guikit)
