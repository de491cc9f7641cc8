# The graphic filter layer: filter configuration items, headless options dialogs, and the
# format table that loads the filter libraries by file name.
list(APPEND uitools_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/filter.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/filterdlg.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/FilterConfigItem.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/grfdesc.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/htmlparser.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/htmlout.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/rtfout.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/jpegwriter.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/jpegreader.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/dibreader.cxx)
list(APPEND uitools_PRIVATE_LIBS office)
# The built-in JPEG export and the JPEG reader.
find_package(JPEG REQUIRED)
list(APPEND uitools_PRIVATE_LIBS JPEG::JPEG)

# Stand-in filter libraries under names of the format table, in a directory of their own.
foreach(_dummy tgaimport rasexport)
    add_library(filterlayer_dummy_${_dummy} SHARED ${CMAKE_CURRENT_LIST_DIR}/qa/filterdummy.cxx)
    target_link_libraries(filterlayer_dummy_${_dummy} PRIVATE uitools guikit basetools)
    set_target_properties(filterlayer_dummy_${_dummy} PROPERTIES
        OUTPUT_NAME ${_dummy}
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/filterlayer
        CXX_VISIBILITY_PRESET hidden)
endforeach()
list(APPEND uitools_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/filter_test.cxx
    ${CMAKE_CURRENT_LIST_DIR}/qa/markupout_test.cxx
    ${CMAKE_CURRENT_LIST_DIR}/qa/jpegreader_test.cxx
    ${CMAKE_CURRENT_LIST_DIR}/qa/dibreader_test.cxx)
list(APPEND uitools_TEST_DEFINITIONS DUMMY_FILTER_DIR="${CMAKE_BINARY_DIR}/tests/filterlayer")
list(APPEND uitools_TEST_DEPENDS filterlayer_dummy_tgaimport filterlayer_dummy_rasexport)
# Bitmaps without file header from outside; seeds ImageMagick wrote, their file header taken off.
quor_fuzzer(uitools_dibreader_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/dibreader_fuzzer.cxx
    LIBS uitools guikit basetools
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus/dib)
# Pictures from outside as the office first meets them: the format sniffed from their bytes and
# name, and the JPEG reader; seeds are Debian's pictures and ImageMagick's conversions of them,
# each behind the byte that names its file.
quor_fuzzer(uitools_picturesniff_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/picturesniff_fuzzer.cxx
    LIBS uitools guikit basetools
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus/picturesniff)
