# Run by CTest (cmake -P): writes OUTPUT, the add_test() lines of PROGRAM's test suites.
# A suite whose cases are all disabled is registered disabled, as CTest shows it.
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${WORKING_DIRECTORY}"
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}): ${errors}")
endif()

# The lists came with another separator; in the written file they are lists again.
string(REPLACE "<sep>" ";" ENVIRONMENT "${ENVIRONMENT}")
string(REPLACE "<sep>" ";" ENVIRONMENT_MODIFICATION "${ENVIRONMENT_MODIFICATION}")

set(suites)
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
        set(enabled_${suite} FALSE)
    elseif(line MATCHES "^  ([^ ]+)" AND suite)
        if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
            set(enabled_${suite} TRUE)
        endif()
    endif()
endforeach()

# A test is named after its program and suite: two programs may have suites of one name.
set(content "")
foreach(suite IN LISTS suites)
    set(test "${TARGET}.${suite}")
    string(APPEND content "add_test(\"${test}\" \"${PROGRAM}\" \"--gtest_filter=${suite}.*\")\n"
        "set_tests_properties(\"${test}\" PROPERTIES WORKING_DIRECTORY \"${WORKING_DIRECTORY}\" "
        "ENVIRONMENT \"${ENVIRONMENT}\" LABELS \"${TARGET}\"")
    if(ENVIRONMENT_MODIFICATION)
        string(APPEND content " ENVIRONMENT_MODIFICATION \"${ENVIRONMENT_MODIFICATION}\"")
    endif()
    if(NOT enabled_${suite})
        string(APPEND content " DISABLED TRUE")
    endif()
    string(APPEND content ")\n")
endforeach()
file(WRITE "${OUTPUT}" "${content}")
