# Accelerator tables of the modules and the executor of component frames' windows.
list(APPEND uitools_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/accelerator.cxx)
list(APPEND uitools_LIBS compimpl)

list(APPEND uitools_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/accelerator_test.cxx)
