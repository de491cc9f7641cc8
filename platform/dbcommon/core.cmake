# Appends to the library's _SOURCES/_LIBS/_PRIVATE_LIBS and defines its tests.
# Row values and conversions, LIKE, sort index and key sets, driver and metadata bases, the
# catalog framework, dbtools and the drivers' error texts.
list(APPEND dbcommon_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/collection.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/connectionwrapper.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/databasemetadatabase.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/dbconversion.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/dbexception.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/dbtools.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/embeddedindatabase.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/fieldnames.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/javavm.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/descriptor.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/metaconnection.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/metadataresultset.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/objects.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/propertymap.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/sharedresources.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/likematch.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/resultsetprivileges.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/rowvalue.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/skipdeletedset.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/sortindex.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/statementcomposer.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/autoretrieving.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/dbmetadata.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/ddlstatements.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/sqlexceptioninfo.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/tablecollections.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/tablehelper.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/tableprivileges.cxx)
list(APPEND dbcommon_LIBS office javaaccess)

# The texts are installed beside the library, where SharedResources looks when the office
# has none.
configure_file(${CMAKE_CURRENT_LIST_DIR}/res/en-US/cnr.res ${QUOR_PROGRAM_DIR}/resource/en-US/cnr.res COPYONLY)

quor_test(dbcommon_core_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/rowvalue_test.cxx
            ${CMAKE_CURRENT_LIST_DIR}/qa/keyset_test.cxx
            ${CMAKE_CURRENT_LIST_DIR}/qa/catalog_test.cxx
    LIBS dbcommon)

# The catalog helpers against a small connection over sqlite3.
find_package(SQLite3 REQUIRED)
quor_test(dbcommon_helpers_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/sqlitetestconnection.cxx
            ${CMAKE_CURRENT_LIST_DIR}/qa/tablehelper_test.cxx
            ${CMAKE_CURRENT_LIST_DIR}/qa/ddlstatements_test.cxx
            ${CMAKE_CURRENT_LIST_DIR}/qa/sqlexceptioninfo_test.cxx
    LIBS dbcommon SQLite::SQLite3)

# Test files whose file-local names another file of their program defines too: a unity
# build compiles them alone.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/qa/catalog_test.cxx
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
