# Writes every target's direct links, include directories and sources to a file at the end of
# configuration, for tools/layering/check_rings.py, which holds them against the ring table of
# docs/ARCHITECTURE.md (test layering.RingsHold).
#
# One line per target and property: <target> TAB <property> TAB <value;value;...>. Properties are
# read as written in the CMake files (not evaluated), so an include directory a linked target
# brings is not counted as added by path.

function(_quor_collect_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        _quor_collect_targets(${sub} sub_targets)
        list(APPEND targets ${sub_targets})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(quor_write_target_graph file)
    _quor_collect_targets(${PROJECT_SOURCE_DIR} targets)
    set(content "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "UTILITY" OR type STREQUAL "GLOBAL_TARGET")
            continue()
        endif()
        get_target_property(role ${target} QUOR_ROLE)
        if(NOT role)
            set(role "")
        endif()
        get_target_property(source_dir ${target} SOURCE_DIR)
        string(APPEND content "${target}\tTYPE\t${type}\n" "${target}\tROLE\t${role}\n"
               "${target}\tSOURCE_DIR\t${source_dir}\n")
        set(props INTERFACE_LINK_LIBRARIES INTERFACE_INCLUDE_DIRECTORIES)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            list(APPEND props LINK_LIBRARIES INCLUDE_DIRECTORIES SOURCES)
        endif()
        foreach(prop IN LISTS props)
            get_target_property(value ${target} ${prop})
            if(value)
                string(REPLACE "\n" " " value "${value}")
                string(APPEND content "${target}\t${prop}\t${value}\n")
            endif()
        endforeach()
    endforeach()
    file(WRITE ${file} "${content}")
endfunction()
