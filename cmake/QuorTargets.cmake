# Target helpers shared by every directory.
#
#   quor_library(NAME [COMPONENT] SOURCES ... [PUBLIC_INCLUDE dir] [LIBS ...] [PRIVATE_LIBS ...])
#     One shared library per deliverable or platform library, named as the deliverable.
#   quor_test(NAME SOURCES ... [LIBS ...])
#     A GoogleTest executable whose cases are registered with CTest one by one.

set(QUOR_WARNINGS -Wall -Wextra)
if(QUOR_WERROR)
    list(APPEND QUOR_WARNINGS -Werror)
endif()

if(QUOR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(QUOR_FUZZ)
    # Everything is instrumented for coverage; only the fuzz targets link the fuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

function(quor_apply_warnings target)
    target_compile_options(${target} PRIVATE ${QUOR_WARNINGS})
endfunction()

function(quor_library name)
    cmake_parse_arguments(Q "COMPONENT;STATIC" "" "SOURCES;PUBLIC_INCLUDE;LIBS;PRIVATE_LIBS" ${ARGN})
    if(Q_STATIC)
        add_library(${name} STATIC ${Q_SOURCES})
    else()
        add_library(${name} SHARED ${Q_SOURCES})
    endif()
    quor_apply_warnings(${name})
    foreach(dir IN LISTS Q_PUBLIC_INCLUDE)
        target_include_directories(${name} PUBLIC ${dir})
    endforeach()
    target_link_libraries(${name} PUBLIC ${Q_LIBS} PRIVATE ${Q_PRIVATE_LIBS})
    # Components export only their entry points; everything else stays internal.
    if(Q_COMPONENT)
        set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
        set_property(GLOBAL APPEND PROPERTY QUOR_COMPONENTS ${name})
    endif()
endfunction()

function(quor_test name)
    cmake_parse_arguments(Q "" "WORKING_DIRECTORY" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${Q_SOURCES})
    quor_apply_warnings(${name})
    target_link_libraries(${name} PRIVATE ${Q_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(NOT Q_WORKING_DIRECTORY)
        set(Q_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${Q_WORKING_DIRECTORY}
        PROPERTIES ENVIRONMENT "QUOR_PROGRAM_DIR=${QUOR_PROGRAM_DIR};QUOR_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()
