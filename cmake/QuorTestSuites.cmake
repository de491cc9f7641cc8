# Registers a GoogleTest program with CTest one test suite at a time: the CTest test
# "program.Suite" runs `program --gtest_filter=Suite.*`. Cases of a suite share what its
# SetUpTestSuite starts (a database server, a Java VM, the office's module), which one process
# per case would start again for every case.
#
#   quor_add_test_suites(TARGET WORKING_DIRECTORY dir ENVIRONMENT "A=x" [ENVIRONMENT_MODIFICATION ...])
#
# The suites are listed when CTest runs (the program may be built after configuration): a script
# run by CTest asks the program for its tests whenever the program or the script is newer than
# the last list.

set(QUOR_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/QuorTestSuitesList.cmake)

function(quor_add_test_suites target)
    cmake_parse_arguments(Q "" "WORKING_DIRECTORY" "ENVIRONMENT;ENVIRONMENT_MODIFICATION" ${ARGN})
    set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites)
    # Lists cross the command line of the listing script with another separator.
    string(REPLACE ";" "<sep>" env "${Q_ENVIRONMENT}")
    string(REPLACE ";" "<sep>" envmod "${Q_ENVIRONMENT_MODIFICATION}")
    file(GENERATE OUTPUT ${base}_include.cmake CONTENT
"set(_program \"$<TARGET_FILE:${target}>\")
set(_list \"${base}_list.cmake\")
if(NOT EXISTS \"\${_program}\")
    # Not built: one test that fails and says so, instead of none.
    add_test(${target}.NotBuilt \"\${_program}\")
elseif(NOT EXISTS \"\${_list}\" OR \"\${_program}\" IS_NEWER_THAN \"\${_list}\"
       OR \"${QUOR_TEST_SUITES_SCRIPT}\" IS_NEWER_THAN \"\${_list}\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\" -D \"PROGRAM=\${_program}\" -D \"OUTPUT=\${_list}\"
        -D \"WORKING_DIRECTORY=${Q_WORKING_DIRECTORY}\" -D \"ENVIRONMENT=${env}\"
        -D \"ENVIRONMENT_MODIFICATION=${envmod}\" -D \"TARGET=${target}\"
        -P \"${QUOR_TEST_SUITES_SCRIPT}\" RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
        add_test(${target}.ListTests \"\${_program}\" --gtest_list_tests)
    endif()
endif()
if(EXISTS \"\${_program}\" AND EXISTS \"\${_list}\")
    include(\"\${_list}\")
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()
