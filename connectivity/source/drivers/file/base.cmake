# Appends to the library's _SOURCES/_LIBS/_PRIVATE_LIBS and defines its tests.
# Driver, connection, metadata, catalog, tables, statements and the result set of the file
# drivers; the derived drivers link the library and derive from these classes.
list(APPEND filedrvbase_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/FCatalog.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/FConnection.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/FDatabaseMetaData.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/FDriver.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/FPreparedStatement.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/FResultSet.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/FResultSetMetaData.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/FStatement.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/FTable.cxx)
list(APPEND filedrvbase_LIBS basetools)

quor_test(filedrvbase_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/filedriver_test.cxx
    LIBS filedrvbase testsupport)
