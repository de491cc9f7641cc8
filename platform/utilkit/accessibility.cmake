# The accessible state and relation sets that accessible objects hand out.
list(APPEND utilkit_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/accstateset.cxx)
list(APPEND utilkit_LIBS compimpl)
