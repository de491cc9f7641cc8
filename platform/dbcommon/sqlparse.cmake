# The SQL parser, its parse tree and printer, and the parse-tree iterator.
list(APPEND dbcommon_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/sqliterator.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/sqlcondition.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/sqlkeywords.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/sqlnode.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/sqlparse.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/sqlparsecolumn.cxx)

quor_test(dbcommon_sqlparse_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/sqlparse_test.cxx
            ${CMAKE_CURRENT_LIST_DIR}/qa/sqliterator_test.cxx
    LIBS dbcommon)

quor_fuzzer(sqlparse_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/sqlparse_fuzzer.cxx
    LIBS dbcommon
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus)

# Test files whose file-local names another file of their program defines too: a unity
# build compiles them alone.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/qa/sqliterator_test.cxx
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
