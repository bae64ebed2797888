# Run by ctest, not by the configure step: reads the cases of one GoogleTest
# executable (--gtest_list_tests) and writes a ctest file with one entry per
# test suite, so a suite's cases share one process (one QApplication, one
# engine root) instead of starting one each. Cases named in OWN_PROCESS
# ("Suite.Case", "Suite.*" for each case of a suite, "*" for every case) run
# alone: they rely on a fresh process.
# Until ctest has timings of its own, a suite's cost is its number of cases,
# weighted by what its name says it does (Db… builds databases, E2e… starts
# processes, Gui… opens windows), so the slow suites start first.
# ctest reads this without the project's policies.
cmake_policy(VERSION 3.25)

function(vagomir_write_suite_tests)
    cmake_parse_arguments(ARG "" "TARGET;EXECUTABLE;WORKING_DIRECTORY;TESTS_FILE;SKIP_RETURN_CODE"
        "LABELS;ENVIRONMENT;OWN_PROCESS" ${ARGN})
    execute_process(COMMAND "${ARG_EXECUTABLE}" --gtest_list_tests
        WORKING_DIRECTORY "${ARG_WORKING_DIRECTORY}"
        TIMEOUT 120
        OUTPUT_VARIABLE output
        ERROR_VARIABLE errors
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        # Listing failed: one entry that fails with the reason, never an empty list.
        string(REPLACE "\n" " " errors "${errors}")
        file(WRITE "${ARG_TESTS_FILE}"
            "add_test([==[${ARG_TARGET}_LIST_FAILED]==] \"${CMAKE_COMMAND}\" -E echo "
            "[==[${ARG_EXECUTABLE} --gtest_list_tests ended with ${result}: ${errors}]==])\n"
            "set_tests_properties([==[${ARG_TARGET}_LIST_FAILED]==] PROPERTIES WILL_FAIL TRUE LABELS "
            "[==[${ARG_LABELS}]==])\n")
        return()
    endif()

    string(REPLACE ";" "\\;" output "${output}")
    string(REPLACE "\n" ";" lines "${output}")
    set(suites "")
    set(suite "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ ][^ ]*)\\.( +#.*)?$")
            set(suite "${CMAKE_MATCH_1}")
            list(APPEND suites "${suite}")
            set("cases_${suite}" 0)
            set("own_${suite}" "")
        elseif(line MATCHES "^  ([^ ]+)" AND NOT suite STREQUAL "")
            set(case "${CMAKE_MATCH_1}")
            math(EXPR "cases_${suite}" "${cases_${suite}} + 1")
            if("${suite}.${case}" IN_LIST ARG_OWN_PROCESS OR "${suite}.*" IN_LIST ARG_OWN_PROCESS
               OR "*" IN_LIST ARG_OWN_PROCESS)
                list(APPEND "own_${suite}" "${suite}.${case}")
            endif()
        endif()
    endforeach()

    set(text "")
    # Bracket arguments keep a list's semicolons: one argument, read as a list.
    string(CONCAT common "WORKING_DIRECTORY [==[${ARG_WORKING_DIRECTORY}]==] LABELS [==[${ARG_LABELS}]==] "
        "ENVIRONMENT [==[${ARG_ENVIRONMENT}]==] SKIP_RETURN_CODE ${ARG_SKIP_RETURN_CODE}")
    foreach(suite IN LISTS suites)
        set(weight 1)
        if(suite MATCHES "^([^/]*/)?(Db|E2e)")
            set(weight 10)
        elseif(suite MATCHES "^([^/]*/)?Gui")
            set(weight 3)
        endif()
        list(LENGTH "own_${suite}" own_count)
        if(own_count LESS cases_${suite})
            set(filter "${suite}.*")
            if(own_count GREATER 0)
                list(JOIN "own_${suite}" ":" excluded)
                string(APPEND filter "-${excluded}")
            endif()
            math(EXPR cost "(${cases_${suite}} - ${own_count}) * ${weight}")
            string(APPEND text
                "add_test([==[${suite}]==] [==[${ARG_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
                "set_tests_properties([==[${suite}]==] PROPERTIES ${common} COST ${cost})\n")
        endif()
        foreach(case IN LISTS "own_${suite}")
            string(APPEND text
                "add_test([==[${case}]==] [==[${ARG_EXECUTABLE}]==] [==[--gtest_filter=${case}]==])\n"
                "set_tests_properties([==[${case}]==] PROPERTIES ${common} COST ${weight})\n")
        endforeach()
    endforeach()
    file(WRITE "${ARG_TESTS_FILE}" "${text}")
endfunction()
