# Precompiled headers shared by the whole build. Most of a translation unit's compile time here
# is parsing the standard library, the component model's headers and, in tests, the test
# framework: each is parsed once into a header that every fitting target reuses.
#
#   quor_pch_targets()                   defines the carriers of the shared headers
#   quor_assign_precompiled_headers()    gives every product library and test program its header
#                                        (called once, after every directory is configured)
#
# A header is only reused by targets compiled with the same code-generation flags (position
# independent code, visibility, test code options); the compiler checks the rest and CMake's
# -Winvalid-pch makes a mismatch a build error, never a silent slow path. A target opts out with
# the property QUOR_NO_PCH.

set(QUOR_PCH_DIR ${PROJECT_SOURCE_DIR}/cmake/pch)

function(_quor_pch_carrier name kind)
    if(kind STREQUAL "test")
        add_executable(${name} ${QUOR_PCH_DIR}/main.cxx)
        quor_apply_test_code_options(${name})
        target_link_libraries(${name} PRIVATE GTest::gtest Threads::Threads)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/pch
            QUOR_ROLE test)
    else()
        add_library(${name} OBJECT ${QUOR_PCH_DIR}/main.cxx)
        set_target_properties(${name} PROPERTIES QUOR_ROLE pch)
    endif()
    quor_apply_warnings(${name})
    set_target_properties(${name} PROPERTIES QUOR_NO_PCH ON)
    # The header names its inputs by absolute path; a checksum beside it lets the compiler cache
    # serve the files that use it to a clone in another directory.
    if(CCACHE_PROGRAM)
        set_target_properties(${name} PROPERTIES
            CXX_COMPILER_LAUNCHER "${PROJECT_SOURCE_DIR}/tools/pch-compile.sh;${CCACHE_PROGRAM}")
    endif()
endfunction()

function(quor_pch_targets)
    # Tests: the framework and the standard library; tests over the component model get its
    # headers as well.
    _quor_pch_carrier(quor_pch_test test)
    target_precompile_headers(quor_pch_test PRIVATE ${QUOR_PCH_DIR}/std.hxx ${QUOR_PCH_DIR}/test.hxx)
    _quor_pch_carrier(quor_pch_test_api test)
    target_link_libraries(quor_pch_test_api PRIVATE compimpl)
    target_precompile_headers(quor_pch_test_api PRIVATE ${QUOR_PCH_DIR}/std.hxx
        ${QUOR_PCH_DIR}/test.hxx ${QUOR_PCH_DIR}/api.hxx)
    # Product libraries over the component model, in the two visibilities libraries are built
    # with (a declaration's visibility is fixed when the header is parsed).
    _quor_pch_carrier(quor_pch_product product)
    target_link_libraries(quor_pch_product PRIVATE compimpl)
    target_precompile_headers(quor_pch_product PRIVATE ${QUOR_PCH_DIR}/std.hxx ${QUOR_PCH_DIR}/api.hxx)
    _quor_pch_carrier(quor_pch_product_hidden product)
    target_link_libraries(quor_pch_product_hidden PRIVATE compimpl)
    set_target_properties(quor_pch_product_hidden PROPERTIES CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_precompile_headers(quor_pch_product_hidden PRIVATE ${QUOR_PCH_DIR}/std.hxx
        ${QUOR_PCH_DIR}/api.hxx)
endfunction()

# Whether TARGET links LIB, directly or through the libraries it links.
function(_quor_links_transitively target lib out)
    set(seen)
    set(todo ${target})
    while(todo)
        list(POP_FRONT todo t)
        if(t IN_LIST seen OR NOT TARGET ${t})
            continue()
        endif()
        list(APPEND seen ${t})
        if(t STREQUAL lib)
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
        get_target_property(type ${t} TYPE)
        set(links)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${t} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
        if(iface)
            list(APPEND links ${iface})
        endif()
        foreach(l IN LISTS links)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
            if(TARGET ${l})
                list(APPEND todo ${l})
            endif()
        endforeach()
    endwhile()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

function(quor_assign_precompiled_headers)
    _quor_collect_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(role ${target} QUOR_ROLE)
        get_target_property(opt_out ${target} QUOR_NO_PCH)
        get_target_property(gtest ${target} QUOR_GTEST)
        if(opt_out OR target STREQUAL "compimpl")
            continue()
        endif()
        _quor_links_transitively(${target} compimpl over_api)
        if(gtest)
            if(over_api)
                target_precompile_headers(${target} REUSE_FROM quor_pch_test_api)
            else()
                target_precompile_headers(${target} REUSE_FROM quor_pch_test)
            endif()
        elseif(NOT role AND over_api AND type MATCHES "^(SHARED|STATIC|MODULE|OBJECT)_LIBRARY$")
            get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
            if(visibility STREQUAL "hidden")
                target_precompile_headers(${target} REUSE_FROM quor_pch_product_hidden)
            else()
                target_precompile_headers(${target} REUSE_FROM quor_pch_product)
            endif()
        endif()
    endforeach()
endfunction()
