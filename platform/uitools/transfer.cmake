# Transfer objects of the clipboard and drag and drop, in process.
list(APPEND uitools_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/transfer.cxx)
list(APPEND uitools_LIBS compimpl)

quor_test(uitools_transfer_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/transfer_test.cxx
    LIBS uitools guikit compimpl)
