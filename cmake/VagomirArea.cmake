# One static library per area folder. Sources are collected from the folder
# (recursively, new files picked up on the next build) so adding a class never
# means editing a list; folders named in EXCLUDE_DIRS hold other targets.
function(vagomir_area target)
    cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE_DIRS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
    foreach(dir IN LISTS ARG_EXCLUDE_DIRS)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
    endforeach()
    # Every area's window texts reach the translation files (cmake/VagomirTranslations.cmake).
    set_property(GLOBAL APPEND PROPERTY VAGOMIR_AREA_SOURCES ${sources})
    set_property(GLOBAL APPEND PROPERTY VAGOMIR_AREA_FOLDERS "${CMAKE_CURRENT_SOURCE_DIR}")
    set(has_cpp FALSE)
    foreach(src IN LISTS sources)
        if(src MATCHES "\\.cpp$")
            set(has_cpp TRUE)
        endif()
    endforeach()
    if(has_cpp)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
        target_link_libraries(${target} PUBLIC ${ARG_LINKS})
        target_compile_options(${target} PRIVATE -Wall -Wextra)
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
        target_link_libraries(${target} INTERFACE ${ARG_LINKS})
    endif()
endfunction()

# One GoogleTest executable per test folder, discovered into CTest with the
# folder's labels. Tests always run on the offscreen platform.
function(vagomir_tests name)
    cmake_parse_arguments(ARG "" "" "LINKS;LABELS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE vagomir_test_support ${ARG_LINKS})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
