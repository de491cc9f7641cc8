# Bitmaps, palettes, pixel access, transparency masks, animations and graphics.
list(APPEND guikit_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/bitmap.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/bitmap_convert.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/alpha.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/bitmapex.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/imageresource.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/animate.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/graphic.cxx ${CMAKE_CURRENT_LIST_DIR}/src/xgraphic.cxx)

target_sources(guikit_device_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/qa/bitmap_test.cxx)
