# The browse box and the edit browse box with their cell controllers.
list(APPEND uitools_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/editbrowsebox.cxx)

list(APPEND uitools_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/editbrowsebox_test.cxx)
