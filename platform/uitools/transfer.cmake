# Transfer objects of the clipboard and drag and drop, in process.
list(APPEND uitools_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/transfer.cxx)
list(APPEND uitools_LIBS compimpl)

list(APPEND uitools_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/transfer_test.cxx)
