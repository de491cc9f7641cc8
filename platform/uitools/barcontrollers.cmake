# The bases of the tool bar button and status bar cell controllers.
list(APPEND uitools_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/barcontrollers.cxx)
