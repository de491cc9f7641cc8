# The SQL interpreter of the file drivers: predicate code, compiler, analyzer and scalar functions.
# Its headers (<file/fcode.hxx> ...) are public: the drivers derive index-aware operands from them.
add_library(filedrv_interpreter_headers INTERFACE)
target_include_directories(filedrv_interpreter_headers INTERFACE ${CMAKE_CURRENT_LIST_DIR}/include)

list(APPEND filedrvbase_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/fanalyzer.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/fcode.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/fcodefunctions.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/fcomp.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/interpretererrors.cxx
    ${CMAKE_CURRENT_LIST_DIR}/src/quotedstring.cxx)
list(APPEND filedrvbase_LIBS filedrv_interpreter_headers)

# sqlite3 as an oracle for query results; the dBASE driver's tests reuse it.
find_package(SQLite3 REQUIRED)
add_library(filedrv_sqlite_oracle STATIC ${CMAKE_CURRENT_LIST_DIR}/qa/sqliteoracle.cxx)
target_include_directories(filedrv_sqlite_oracle PUBLIC ${CMAKE_CURRENT_LIST_DIR}/qa)
target_link_libraries(filedrv_sqlite_oracle PUBLIC SQLite::SQLite3)
quor_apply_warnings(filedrv_sqlite_oracle)

quor_test(filedrv_interpreter_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/qa/interpreter_test.cxx
            ${CMAKE_CURRENT_LIST_DIR}/qa/quotedstring_test.cxx
    LIBS filedrvbase filedrv_sqlite_oracle compimpl)

quor_fuzzer(interpreter_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/interpreter_fuzzer.cxx
    LIBS filedrvbase compimpl
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus)

# Test files whose file-local names another file of their program defines too: a unity
# build compiles them alone.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/qa/quotedstring_test.cxx
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
