# The base of dialogs offered as components.
list(APPEND uitools_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/genericorvdialog.cxx)
list(APPEND uitools_LIBS commonhelp compimpl)
