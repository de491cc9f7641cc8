# Target helpers shared by every directory.
#
#   quor_library(NAME [COMPONENT] [STATIC] [HIDDEN] SOURCES ... [PUBLIC_INCLUDE dir] [LIBS ...]
#                [PRIVATE_LIBS ...])
#     One shared library per deliverable or platform library, named as the deliverable; STATIC for
#     a deliverable's internal library. COMPONENT and HIDDEN export only what is marked for export
#     (a component's entry points, a filter's GraphicImport/GraphicExport).
#   quor_test(NAME SOURCES ... [LIBS ...] [ONE_PROCESS])
#     A GoogleTest executable whose test suites are registered with CTest one by one
#     (cmake/QuorTestSuites.cmake); with ONE_PROCESS
#     the program is one test running all its cases, for cases that share what is slow to start
#     (a database server, a Java virtual machine) and would start it once per case otherwise.
#     With EACH_CASE every case is a test of its own, in a process of its own: for cases that
#     depend on what the process has not done yet (a Java VM not started, a library's settings
#     read once per process).
#   quor_fuzzer(NAME SOURCES ... [LIBS ...] [INCLUDES ...] [CORPUS dir ...])
#     A libFuzzer target in build-fuzz/fuzz/ when configured with QUOR_FUZZ; otherwise a replay
#     program run as the test fuzzreplay.NAME over its CORPUS directories and generated inputs.
#     A target that links storagekit (libgsf's compound files), however indirectly, carries its
#     own sanitizer defaults (fuzz/fullunwind.cxx.in): it runs as it should with no options given.
#   quor_bench(NAME SOURCES ... [LIBS ...])
#     A benchmark program in build/bench/, built with everything, run by tools/bench.sh.
#   quor_python_test(NAME FILE test_x.py [DEPENDS target ...])
#     A unittest module run as the test python.NAME by Debian's interpreter, with the program
#     directory (the bridge and the orv module) and tools/ on PYTHONPATH.
#   quor_require_targets(NAME ...)
#     Stops the configuration when a target this directory builds on is not defined yet, instead
#     of leaving a component or a test out.

set(QUOR_WARNINGS -Wall -Wextra)
if(QUOR_WERROR)
    list(APPEND QUOR_WARNINGS -Werror)
endif()

# Extra environment of the tests run by Debian's python3, and changes to the inherited one.
set(QUOR_PYTHON_TEST_ENV "")
set(QUOR_PYTHON_TEST_ENV_CHANGES "")
set(QUOR_JVM_TEST_ENV "")
if(QUOR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # python3 itself is not instrumented: the ASan runtime must be loaded before the bridge.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
        OUTPUT_VARIABLE QUOR_ASAN_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${QUOR_ASAN_RUNTIME}" OR NOT EXISTS "${QUOR_ASAN_RUNTIME}")
        message(FATAL_ERROR "QUOR_SANITIZE: the compiler names no ASan runtime (${QUOR_ASAN_RUNTIME})")
    endif()
    # It also intercepts C++ throws, so the C++ runtime must be there when it starts.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.so
        OUTPUT_VARIABLE QUOR_CXX_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(QUOR_PYTHON_TEST_ENV ";LD_PRELOAD=${QUOR_ASAN_RUNTIME}:${QUOR_CXX_RUNTIME}")
    # That interpreter does not free all it holds when it exits, nor is the component context a
    # Python process bootstraps ever disposed (it serves until the process ends): memory errors
    # are still caught there, leaks are looked for in the programs built here. It keeps its own
    # allocator (the asan preset's PYTHONMALLOC=malloc is for programs embedding the interpreter).
    set(QUOR_PYTHON_TEST_ENV_CHANGES "ASAN_OPTIONS=string_append::detect_leaks=0;PYTHONMALLOC=unset:")
    # The leak checker's thread-stopping tracer crashes on a process that runs a Java virtual
    # machine (its threads and guard pages), failing tests that passed: memory errors are still
    # caught in those tests, leaks in the others.
    set(QUOR_JVM_TEST_ENV ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
endif()

if(QUOR_FUZZ)
    # Everything is instrumented for coverage; only the fuzz targets link the fuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

function(quor_apply_warnings target)
    target_compile_options(${target} PRIVATE ${QUOR_WARNINGS})
endfunction()

# Test code is built for a fast compile: it is glue around the product code, which keeps the
# build type's optimisation and debug information. Unoptimised it compiles a tenth faster than
# with -Og (two test batches: 15.4 and 10.3 CPU seconds instead of 16.5 and 12.0) and is easier
# still to debug; -g1 keeps file:line in backtraces. The asan preset builds all unoptimised.
set(QUOR_TEST_CODE_OPTIONS -g1)
if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$")
    list(APPEND QUOR_TEST_CODE_OPTIONS -O0)
endif()

function(quor_apply_test_code_options target)
    target_compile_options(${target} PRIVATE ${QUOR_TEST_CODE_OPTIONS})
endfunction()

# The batches of a unity build, written by hand rather than by CMake's UNITY_BUILD: CMake's
# include each file by its absolute path, so a clone in another directory misses the compiler
# cache for all of them. These include by a path relative to the batch, which is the same in
# every clone whose build directory lies at the same place inside it.
function(_quor_write_batch name dir index files out)
    set(content "/* Files of ${name} compiled as one translation unit (cmake/QuorTargets.cmake). */\n")
    foreach(file IN LISTS files)
        file(RELATIVE_PATH rel ${dir} ${file})
        string(APPEND content "#include \"${rel}\"\n")
    endforeach()
    set(batch ${dir}/batch_${index}.cxx)
    # Rewritten only when it changes, so that configuring again rebuilds nothing.
    set(old "")
    if(EXISTS ${batch})
        file(READ ${batch} old)
    endif()
    if(NOT old STREQUAL content)
        file(WRITE ${batch} "${content}")
    endif()
    set(${out} ${batch} PARENT_SCOPE)
endfunction()

function(_quor_unity_batches name)
    get_target_property(sources ${name} SOURCES)
    get_target_property(source_dir ${name} SOURCE_DIR)
    get_target_property(binary_dir ${name} BINARY_DIR)
    set(dir ${binary_dir}/CMakeFiles/${name}.dir/Batches)
    file(MAKE_DIRECTORY ${dir})
    # Files are batched with the files of their own directory, in batches of at most
    # QUOR_UNITY_BATCH of about equal size: a file added to or removed from one directory changes
    # only the batches of that directory, so the compiler cache keeps every other batch. That is
    # why no file needs to stay outside the batches for the others' sake; only files whose
    # file-local names clash with another's are marked SKIP_UNITY_BUILD_INCLUSION.
    set(groups)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()
        endif()
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
        get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
        string(FIND "${path}" "${PROJECT_SOURCE_DIR}/" in_tree)
        string(FIND "${path}" "${CMAKE_BINARY_DIR}/" generated)
        # Generated sources are shards of one table each, already as large as a batch.
        if(skip OR NOT in_tree EQUAL 0 OR generated EQUAL 0 OR NOT path MATCHES "\\.(cxx|cpp|cc)$")
            continue()
        endif()
        get_filename_component(folder ${path} DIRECTORY)
        string(MD5 key "${folder}")
        if(NOT DEFINED _group_${key})
            list(APPEND groups ${key})
            set(_group_${key})
            # Batches are named by their directory, so that their names too stay the same
            # when another directory's batches change.
            file(RELATIVE_PATH rel_folder ${source_dir} ${folder})
            string(REGEX REPLACE "[^A-Za-z0-9]+" "_" tag "x${rel_folder}")
            set(_tag_${key} ${tag})
        endif()
        list(APPEND _group_${key} ${path})
    endforeach()
    # Each batch takes the place of its first file, so objects keep their files' order as far
    # as the batches allow (a test program runs its cases in link order).
    set(batches)
    foreach(key IN LISTS groups)
        set(index 0)
        list(LENGTH _group_${key} count)
        if(count LESS 2)
            continue()
        endif()
        math(EXPR parts "(${count} + ${QUOR_UNITY_BATCH} - 1) / ${QUOR_UNITY_BATCH}")
        math(EXPR size "(${count} + ${parts} - 1) / ${parts}")
        set(pending)
        set(position 0)
        foreach(path IN LISTS _group_${key})
            list(APPEND pending ${path})
            math(EXPR position "${position} + 1")
            list(LENGTH pending taken)
            if(taken EQUAL size OR position EQUAL count)
                if(taken GREATER 1)
                    _quor_write_batch(${name} ${dir} "${_tag_${key}}_${index}" "${pending}" batch)
                    list(GET pending 0 first)
                    string(MD5 first_key "${first}")
                    set(_first_${first_key} ${batch})
                    foreach(member IN LISTS pending)
                        string(MD5 member_key "${member}")
                        set(_member_${member_key} ON)
                    endforeach()
                    list(APPEND batches ${batch})
                    math(EXPR index "${index} + 1")
                endif()
                set(pending)
            endif()
        endforeach()
    endforeach()
    set(kept)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            list(APPEND kept ${source})
            continue()
        endif()
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
        string(MD5 path_key "${path}")
        if(DEFINED _first_${path_key})
            list(APPEND kept ${_first_${path_key}})
        elseif(NOT _member_${path_key})
            list(APPEND kept ${source})
        endif()
    endforeach()
    set_property(TARGET ${name} PROPERTY SOURCES ${kept})
    # A batch includes source files, which GCC takes for headers: a type of an unnamed
    # namespace in one of them used by another's member would be reported as a header's fault.
    get_target_property(gtest ${name} QUOR_GTEST)
    if(gtest AND batches)
        set_source_files_properties(${batches} TARGET_DIRECTORY ${name} PROPERTIES
            COMPILE_OPTIONS -Wno-subobject-linkage)
    endif()
endfunction()

function(quor_library name)
    cmake_parse_arguments(Q "COMPONENT;STATIC;HIDDEN" "" "SOURCES;PUBLIC_INCLUDE;LIBS;PRIVATE_LIBS" ${ARGN})
    if(Q_STATIC)
        add_library(${name} STATIC ${Q_SOURCES})
    else()
        add_library(${name} SHARED ${Q_SOURCES})
    endif()
    quor_apply_warnings(${name})
    # Eight files share one compiler run: the precompiled header's load and the common headers
    # are paid once per batch, which halves a cold build. A file whose file-local names clash
    # with another's is marked SKIP_UNITY_BUILD_INCLUSION beside its library, so the batches are
    # made when the directory is done (_quor_unity_batches).
    if(QUOR_UNITY)
        cmake_language(EVAL CODE "cmake_language(DEFER CALL _quor_unity_batches [[${name}]])")
    endif()
    foreach(dir IN LISTS Q_PUBLIC_INCLUDE)
        target_include_directories(${name} PUBLIC ${dir})
    endforeach()
    target_link_libraries(${name} PUBLIC ${Q_LIBS} PRIVATE ${Q_PRIVATE_LIBS})
    # Components export only their entry points; everything else stays internal.
    if(Q_COMPONENT OR Q_HIDDEN)
        set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    endif()
    if(Q_COMPONENT)
        set_property(GLOBAL APPEND PROPERTY QUOR_COMPONENTS ${name})
    endif()
endfunction()

function(quor_test name)
    cmake_parse_arguments(Q "ONE_PROCESS;EACH_CASE" "WORKING_DIRECTORY" "SOURCES;LIBS;ENVIRONMENT_MODIFICATION" ${ARGN})
    add_executable(${name} ${Q_SOURCES})
    quor_apply_warnings(${name})
    quor_apply_test_code_options(${name})
    # Test files are batched as product files are: most of a test file's compile is the
    # precompiled header's load and the headers it shares with the program's other files.
    if(QUOR_UNITY)
        cmake_language(EVAL CODE "cmake_language(DEFER CALL _quor_unity_batches [[${name}]])")
    endif()
    target_link_libraries(${name} PRIVATE ${Q_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
        QUOR_ROLE test QUOR_GTEST ON)
    if(NOT Q_WORKING_DIRECTORY)
        set(Q_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    if(Q_ONE_PROCESS)
        add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${Q_WORKING_DIRECTORY})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "QUOR_PROGRAM_DIR=${QUOR_PROGRAM_DIR}")
        if(Q_ENVIRONMENT_MODIFICATION)
            set_tests_properties(${name} PROPERTIES
                ENVIRONMENT_MODIFICATION "${Q_ENVIRONMENT_MODIFICATION}")
        endif()
        return()
    endif()
    if(Q_EACH_CASE)
        # Discovered tests get their properties as a flat list: a property of one value goes
        # first, and only one "NAME=value" fits the environment.
        set(properties)
        if(Q_ENVIRONMENT_MODIFICATION)
            set(properties ENVIRONMENT_MODIFICATION "${Q_ENVIRONMENT_MODIFICATION}")
        endif()
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX ${name}.
            WORKING_DIRECTORY ${Q_WORKING_DIRECTORY}
            PROPERTIES ${properties} ENVIRONMENT "QUOR_PROGRAM_DIR=${QUOR_PROGRAM_DIR}")
        return()
    endif()
    quor_add_test_suites(${name} WORKING_DIRECTORY ${Q_WORKING_DIRECTORY}
        ENVIRONMENT "QUOR_PROGRAM_DIR=${QUOR_PROGRAM_DIR}"
        ENVIRONMENT_MODIFICATION "${Q_ENVIRONMENT_MODIFICATION}")
endfunction()

function(quor_fuzzer name)
    cmake_parse_arguments(Q "" "" "SOURCES;LIBS;CORPUS;INCLUDES" ${ARGN})
    # libgsf (under storagekit, the only library that links it) is built without frame pointers:
    # the fast unwinding of allocations stops in it, and the leak it is known for then shows
    # without the library the suppression names.
    set(full_unwind FALSE)
    foreach(lib IN LISTS Q_LIBS)
        if(NOT full_unwind)
            _quor_links_transitively(${lib} storagekit full_unwind)
        endif()
    endforeach()
    if(full_unwind)
        set(options ${PROJECT_BINARY_DIR}/fuzz/fullunwind.cxx)
        file(STRINGS ${PROJECT_SOURCE_DIR}/tools/lsan.supp suppressions REGEX "^leak:")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
            ${PROJECT_SOURCE_DIR}/tools/lsan.supp)
        list(JOIN suppressions "\\n" QUOR_LSAN_SUPPRESSIONS)
        configure_file(${PROJECT_SOURCE_DIR}/fuzz/fullunwind.cxx.in ${options} @ONLY)
        list(APPEND Q_SOURCES ${options})
    endif()
    if(QUOR_FUZZ)
        add_executable(${name} ${Q_SOURCES})
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
        target_link_libraries(${name} PRIVATE ${Q_LIBS})
        target_include_directories(${name} PRIVATE ${Q_INCLUDES})
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz
            QUOR_ROLE fuzz)
        return()
    endif()
    # Ordinary builds replay the target over its corpus and generated inputs as a test. The
    # replay's main is compiled once for all targets.
    if(NOT TARGET quor_fuzz_replay_main)
        add_library(quor_fuzz_replay_main STATIC ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cxx)
        quor_apply_warnings(quor_fuzz_replay_main)
        quor_apply_test_code_options(quor_fuzz_replay_main)
        set_target_properties(quor_fuzz_replay_main PROPERTIES QUOR_ROLE fuzz)
    endif()
    add_executable(${name}_replay ${Q_SOURCES})
    quor_apply_test_code_options(${name}_replay)
    target_link_libraries(${name}_replay PRIVATE ${Q_LIBS} quor_fuzz_replay_main)
    target_include_directories(${name}_replay PRIVATE ${Q_INCLUDES})
    set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-replay
        QUOR_ROLE fuzz)
    set(corpus)
    foreach(dir IN LISTS Q_CORPUS)
        if(NOT IS_ABSOLUTE ${dir})
            set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
        endif()
        list(APPEND corpus ${dir})
    endforeach()
    add_test(NAME fuzzreplay.${name} COMMAND ${name}_replay ${corpus}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(fuzzreplay.${name} PROPERTIES
        ENVIRONMENT "QUOR_PROGRAM_DIR=${QUOR_PROGRAM_DIR};QUOR_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()

function(quor_require_targets)
    foreach(target IN LISTS ARGN)
        if(NOT TARGET ${target})
            file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
            message(FATAL_ERROR "${dir}/ needs the target ${target}, which is not defined: add "
                "the directory that defines it before this one in the root CMakeLists.txt")
        endif()
    endforeach()
endfunction()

function(quor_bench name)
    cmake_parse_arguments(Q "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${Q_SOURCES})
    quor_apply_warnings(${name})
    target_link_libraries(${name} PRIVATE ${Q_LIBS} Threads::Threads)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench/common)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench
        QUOR_ROLE bench)
endfunction()

# Collects a library whose sources several owners list in their own include files.
#   quor_split_library(NAME PARTS a.cmake b.cmake ... [COMPONENT] PUBLIC_INCLUDE ... LIBS ...)
# Each part appends to ${NAME}_SOURCES, ${NAME}_LIBS and ${NAME}_PRIVATE_LIBS and may define
# its tests; while no part has sources the library is an empty interface target.
macro(quor_split_library name)
    cmake_parse_arguments(QS "COMPONENT" "" "PARTS;PUBLIC_INCLUDE;LIBS;PRIVATE_LIBS" ${ARGN})
    set(${name}_SOURCES)
    set(${name}_LIBS)
    set(${name}_PRIVATE_LIBS)
    foreach(part IN LISTS QS_PARTS)
        include(${CMAKE_CURRENT_SOURCE_DIR}/${part})
    endforeach()
    if(${name}_SOURCES)
        if(QS_COMPONENT)
            set(_qs_component COMPONENT)
        else()
            set(_qs_component)
        endif()
        quor_library(${name} ${_qs_component}
            SOURCES ${${name}_SOURCES}
            PUBLIC_INCLUDE ${QS_PUBLIC_INCLUDE}
            LIBS ${QS_LIBS} ${${name}_LIBS}
            PRIVATE_LIBS ${QS_PRIVATE_LIBS} ${${name}_PRIVATE_LIBS})
    else()
        add_library(${name} INTERFACE)
        foreach(dir IN LISTS QS_PUBLIC_INCLUDE)
            target_include_directories(${name} INTERFACE ${dir})
        endforeach()
        target_link_libraries(${name} INTERFACE ${QS_LIBS})
    endif()
endmacro()

function(quor_python_test name)
    cmake_parse_arguments(Q "" "FILE" "DEPENDS" ${ARGN})
    get_filename_component(dir ${Q_FILE} DIRECTORY)
    get_filename_component(file ${Q_FILE} NAME)
    if(NOT dir)
        set(dir ${CMAKE_CURRENT_SOURCE_DIR})
    elseif(NOT IS_ABSOLUTE ${dir})
        set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    endif()
    add_test(NAME python.${name}
        COMMAND ${Python3_EXECUTABLE} -m unittest discover -v -s ${dir} -t ${dir} -p ${file}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    # No byte code beside the sources; a module whose tests vanished fails.
    set_tests_properties(python.${name} PROPERTIES
        ENVIRONMENT "PYTHONPATH=${QUOR_PROGRAM_DIR}:${PROJECT_SOURCE_DIR}/tools;PYTHONDONTWRITEBYTECODE=1;QUOR_PROGRAM_DIR=${QUOR_PROGRAM_DIR};QUOR_BUILD_DIR=${CMAKE_BINARY_DIR}${QUOR_PYTHON_TEST_ENV}"
        ENVIRONMENT_MODIFICATION "${QUOR_PYTHON_TEST_ENV_CHANGES}"
        FAIL_REGULAR_EXPRESSION "Ran 0 tests")
    # The targets the test needs may be defined by directories configured later.
    # (Deferred arguments are expanded when the call runs, so the names are written in now.)
    list(JOIN Q_DEPENDS " " depends)
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\" CALL _quor_python_test_check ${name} ${depends})")
endfunction()

function(_quor_python_test_check name)
    foreach(target IN LISTS ARGN)
        if(NOT TARGET ${target})
            message(FATAL_ERROR "quor_python_test(${name}): no target ${target}")
        endif()
    endforeach()
endfunction()
