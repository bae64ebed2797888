# vagomir_fuzz_target(<name> AREA <area target> SOURCES <file>... [LINKS <target>...] [WHAT <text>])
#
# A libFuzzer target with AddressSanitizer, built when clang is installed: only
# SOURCES are compiled with clang (instrumented, one object each so ccache and
# parallel builds help), with the area's include folders and definitions; the
# rest comes from the normal build through LINKS (by default the area). CMake
# links it, so the link line follows the libraries' own needs, with clang
# swapped in for the project compiler.
function(vagomir_fuzz_target name)
    cmake_parse_arguments(FUZZ "" "AREA;WHAT" "SOURCES;LINKS" ${ARGN})
    if(NOT FUZZ_LINKS)
        set(FUZZ_LINKS ${FUZZ_AREA})
    endif()
    set(includes "$<TARGET_PROPERTY:${FUZZ_AREA},INCLUDE_DIRECTORIES>")
    set(defines "$<TARGET_PROPERTY:${FUZZ_AREA},COMPILE_DEFINITIONS>")
    set(flags -std=c++20 -O1 -g -fPIC -w -fsanitize=fuzzer-no-link,address)
    set(objects "")
    foreach(src IN LISTS FUZZ_SOURCES)
        get_filename_component(base "${src}" NAME_WE)
        set(obj "${CMAKE_CURRENT_BINARY_DIR}/${base}.o")
        add_custom_command(
            OUTPUT "${obj}"
            COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} "${VAGOMIR_CLANGXX}" ${flags}
                    "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
                    "$<$<BOOL:${defines}>:-D$<JOIN:${defines},;-D>>"
                    -MD -MF "${obj}.d" -c "${src}" -o "${obj}"
            DEPENDS "${src}"
            DEPFILE "${obj}.d"
            COMMAND_EXPAND_LISTS
            COMMENT "Compiling ${base} for the ${FUZZ_WHAT} fuzz target")
        list(APPEND objects "${obj}")
    endforeach()
    set_source_files_properties(${objects} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    add_executable(${name} ${objects})
    target_link_libraries(${name} PRIVATE ${FUZZ_LINKS})
    set_target_properties(${name} PROPERTIES
        RULE_LAUNCH_LINK "${CMAKE_SOURCE_DIR}/drivers/fuzz/clang-link.sh ${VAGOMIR_CLANGXX}")
endfunction()
