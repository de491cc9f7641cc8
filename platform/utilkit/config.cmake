# Configuration items over the office's configuration provider.
list(APPEND utilkit_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/configitem.cxx)
