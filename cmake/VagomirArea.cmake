# Precompiled headers: the Qt and standard headers nearly every source
# includes, compiled once per build by a holder target and reused by every
# area library (and, with the test framework added, by every test
# executable). Reuse needs identical compile flags, so the holder links what
# the core links (the set every area sees) and an unusable header is an error
# rather than a silent slow build. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds
# without them: that build shows the includes a source forgot.
set(VAGOMIR_PCH_BASE_HEADERS
    <algorithm> <cmath> <functional> <memory> <optional> <vector>
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLocale> <QObject>
    <QPointer> <QRegularExpression> <QString> <QStringList> <QTimer> <QVariant>
    <QSqlDatabase> <QSqlError> <QSqlQuery> <QSqlRecord>)
set(VAGOMIR_PCH_HEADERS ${VAGOMIR_PCH_BASE_HEADERS}
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QDateTimeEdit> <QDialog> <QDoubleSpinBox>
    <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit> <QMdiSubWindow> <QPushButton> <QTableView>
    <QVBoxLayout> <QWidget>)
# Not QtTest: its headers read a define that differs per test folder, which
# would make the header unusable for all but one test executable.
set(VAGOMIR_TEST_PCH_HEADERS <gmock/gmock.h> <gtest/gtest.h> <QTemporaryDir>)
set(VAGOMIR_PCH_BASE_LINKS Qt6::Core Qt6::Gui Qt6::Network Qt6::SerialPort Qt6::Sql Qt6::Xml)
set(VAGOMIR_PCH_LINKS ${VAGOMIR_PCH_BASE_LINKS} Qt6::Widgets)
set(VAGOMIR_WARNINGS -Wall -Wextra)

# A target that only compiles a precompiled header for others to reuse.
function(_vagomir_pch_holder holder)
    cmake_parse_arguments(ARG "" "" "HEADERS;LINKS" ${ARGN})
    set(source "${CMAKE_BINARY_DIR}/generated/${holder}.cpp")
    if(NOT EXISTS "${source}")
        file(WRITE "${source}" "// Holds the precompiled header that other targets reuse.\n")
    endif()
    add_library(${holder} OBJECT "${source}")
    set_target_properties(${holder} PROPERTIES AUTOMOC OFF AUTORCC OFF)
    target_link_libraries(${holder} PRIVATE ${ARG_LINKS})
    target_compile_options(${holder} PRIVATE ${VAGOMIR_WARNINGS} -Werror=invalid-pch)
    target_precompile_headers(${holder} PRIVATE ${ARG_HEADERS})
endfunction()

# Makes target reuse a holder's precompiled header (creating the holder on
# first use): vagomir_pch for code, vagomir_pch_base for the areas without
# widgets (the widget library's define would make the other header unusable
# there), vagomir_test_pch for code that uses the test framework.
function(vagomir_reuse_pch target holder)
    if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
        return()
    endif()
    if(NOT TARGET ${holder})
        if(holder STREQUAL "vagomir_pch")
            _vagomir_pch_holder(vagomir_pch HEADERS ${VAGOMIR_PCH_HEADERS} LINKS ${VAGOMIR_PCH_LINKS})
        elseif(holder STREQUAL "vagomir_pch_base")
            _vagomir_pch_holder(vagomir_pch_base HEADERS ${VAGOMIR_PCH_BASE_HEADERS} LINKS ${VAGOMIR_PCH_BASE_LINKS})
        else()
            _vagomir_pch_holder(${holder} HEADERS ${VAGOMIR_PCH_HEADERS} ${VAGOMIR_TEST_PCH_HEADERS}
                LINKS ${VAGOMIR_PCH_LINKS} GTest::gtest GTest::gmock)
        endif()
    endif()
    target_precompile_headers(${target} REUSE_FROM ${holder})
    target_compile_options(${target} PRIVATE -Werror=invalid-pch)
endfunction()

# Sources of the current folder compiled alone rather than in a unity batch
# (see VAGOMIR_UNITY_BUILD): each clashes with a batch-mate.
function(vagomir_unity_skip)
    foreach(src IN LISTS ARGN)
        if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
            message(FATAL_ERROR "UNITY_SKIP names ${src}, which is not in ${CMAKE_CURRENT_SOURCE_DIR}.")
        endif()
    endforeach()
    if(ARGN)
        set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
endfunction()

# One static library per area folder. Sources are collected from the folder
# (recursively, new files picked up on the next build) so adding a class never
# means editing a list; folders named in EXCLUDE_DIRS hold other targets.
# WITHOUT_WIDGETS areas must not reach Qt6::Widgets through any link
# (vagomir_check_layers); the area's links are recorded for the layering check.
# UNITY_SKIP names sources compiled outside the unity batches.
function(vagomir_area target)
    cmake_parse_arguments(ARG "WITHOUT_WIDGETS;OWN_TEXTS" "" "LINKS;EXCLUDE_DIRS;UNITY_SKIP" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
    foreach(dir IN LISTS ARG_EXCLUDE_DIRS)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
    endforeach()
    # Every area's window texts reach the translation files (cmake/VagomirTranslations.cmake),
    # except those of a program that carries translation files of its own (OWN_TEXTS).
    if(NOT ARG_OWN_TEXTS)
        set_property(GLOBAL APPEND PROPERTY VAGOMIR_AREA_SOURCES ${sources})
    endif()
    set_property(GLOBAL APPEND PROPERTY VAGOMIR_AREA_FOLDERS "${CMAKE_CURRENT_SOURCE_DIR}")
    set_property(GLOBAL APPEND PROPERTY VAGOMIR_AREAS ${target})
    set_property(GLOBAL PROPERTY VAGOMIR_AREA_FOLDER_${target} "${CMAKE_CURRENT_SOURCE_DIR}")
    set_property(GLOBAL PROPERTY VAGOMIR_AREA_LINKS_${target} ${ARG_LINKS})
    set_property(GLOBAL PROPERTY VAGOMIR_AREA_WITHOUT_WIDGETS_${target} ${ARG_WITHOUT_WIDGETS})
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
        target_compile_options(${target} PRIVATE ${VAGOMIR_WARNINGS})
        vagomir_unity_skip(${ARG_UNITY_SKIP})
        if(ARG_WITHOUT_WIDGETS)
            vagomir_reuse_pch(${target} vagomir_pch_base)
        else()
            vagomir_reuse_pch(${target} vagomir_pch)
        endif()
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
        target_link_libraries(${target} INTERFACE ${ARG_LINKS})
    endif()
endfunction()

# One GoogleTest executable per test folder, with the folder's labels. Tests
# always run on the offscreen platform. ctest runs each test suite in one
# process of its own (cmake/VagomirTestSuites.cmake lists them when ctest
# starts, after the executable changed); cases named in OWN_PROCESS
# ("Suite.Case" or "Suite.*") each get a process of their own. A run that
# skipped a case ends with VAGOMIR_TEST_SKIPPED_CODE, so ctest lists it as
# skipped rather than passed.
set(VAGOMIR_TEST_SKIPPED_CODE 77)
set(VAGOMIR_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/VagomirTestSuites.cmake")
function(vagomir_tests name)
    cmake_parse_arguments(ARG "" "" "LINKS;LABELS;OWN_PROCESS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE vagomir_test_support ${ARG_LINKS})
    target_compile_options(${name} PRIVATE ${VAGOMIR_WARNINGS})
    # Test sources keep their fixtures and waits in unnamed namespaces under
    # the same names: compiled one source at a time.
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
    vagomir_reuse_pch(${name} vagomir_test_pch)

    set(tests_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
    set(environment "QT_QPA_PLATFORM=offscreen" "VAGOMIR_TEST_SKIPPED_CODE=${VAGOMIR_TEST_SKIPPED_CODE}")
    file(GENERATE OUTPUT "${include_file}" CONTENT
"if(NOT EXISTS [==[$<TARGET_FILE:${name}>]==])
    add_test([==[${name}_NOT_BUILT]==] [==[${name}_NOT_BUILT]==])
elseif(NOT EXISTS [==[${tests_file}]==]
   OR NOT [==[${tests_file}]==] IS_NEWER_THAN [==[$<TARGET_FILE:${name}>]==]
   OR NOT [==[${tests_file}]==] IS_NEWER_THAN [==[${include_file}]==]
   OR NOT [==[${tests_file}]==] IS_NEWER_THAN [==[${VAGOMIR_TEST_SUITES_SCRIPT}]==])
    include([==[${VAGOMIR_TEST_SUITES_SCRIPT}]==])
    vagomir_write_suite_tests(
        TARGET [==[${name}]==]
        EXECUTABLE [==[$<TARGET_FILE:${name}>]==]
        WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==]
        TESTS_FILE [==[${tests_file}]==]
        SKIP_RETURN_CODE ${VAGOMIR_TEST_SKIPPED_CODE}
        LABELS [==[${ARG_LABELS}]==]
        ENVIRONMENT [==[${environment}]==]
        OWN_PROCESS [==[${ARG_OWN_PROCESS}]==])
endif()
if(EXISTS [==[${tests_file}]==])
    include([==[${tests_file}]==])
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# The layering of the area folders, checked once every area is defined:
# the area links must form no cycle, an area declared WITHOUT_WIDGETS must
# reach Qt6::Widgets through no link, and each area folder's allowed include
# folders (its own and those of the areas it links, directly or not) are
# written for the include check (scripts/check_layering.py, a test).
function(_vagomir_area_closure area out)
    set(result "")
    set(pending ${area})
    get_property(areas GLOBAL PROPERTY VAGOMIR_AREAS)
    while(pending)
        list(POP_FRONT pending current)
        get_property(links GLOBAL PROPERTY VAGOMIR_AREA_LINKS_${current})
        foreach(link IN LISTS links)
            if(link IN_LIST areas AND NOT link IN_LIST result)
                list(APPEND result ${link})
                list(APPEND pending ${link})
            endif()
        endforeach()
    endwhile()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

function(_vagomir_links_widgets target out)
    set(seen "")
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending current)
        if(current STREQUAL "Qt6::Widgets")
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
        if(NOT TARGET ${current} OR current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(aliased ${current} ALIASED_TARGET)
        if(aliased)
            list(APPEND pending ${aliased})
        endif()
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(links ${current} ${property})
            if(links)
                foreach(link IN LISTS links)
                    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
                    list(APPEND pending ${link})
                endforeach()
            endif()
        endforeach()
    endwhile()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

function(vagomir_check_layers)
    get_property(areas GLOBAL PROPERTY VAGOMIR_AREAS)
    set(map "")
    foreach(area IN LISTS areas)
        _vagomir_area_closure(${area} below)
        if(area IN_LIST below)
            message(FATAL_ERROR "The area ${area} links itself through ${below}: dependencies must point one way.")
        endif()
        get_property(without_widgets GLOBAL PROPERTY VAGOMIR_AREA_WITHOUT_WIDGETS_${area})
        if(without_widgets)
            _vagomir_links_widgets(${area} widgets)
            if(widgets)
                message(FATAL_ERROR "The area ${area} is built without widgets but links Qt6::Widgets.")
            endif()
        endif()
        get_property(folder GLOBAL PROPERTY VAGOMIR_AREA_FOLDER_${area})
        set(allowed "")
        foreach(other IN LISTS below)
            get_property(other_folder GLOBAL PROPERTY VAGOMIR_AREA_FOLDER_${other})
            list(APPEND allowed "${other_folder}")
        endforeach()
        list(JOIN allowed "|" allowed)
        string(APPEND map "${folder}\t${allowed}\n")
    endforeach()
    file(WRITE "${CMAKE_BINARY_DIR}/generated/layering.tsv" "${map}")
endfunction()
