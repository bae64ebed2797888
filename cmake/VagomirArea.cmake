# Precompiled headers: the Qt and standard headers nearly every source
# includes, compiled once per build by a holder target and reused by every
# area library (and, with the test framework added, by every test
# executable). Reuse needs identical compile flags, so the holder links what
# the core links (the set every area sees) and an unusable header is an error
# rather than a silent slow build. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds
# without them: that build shows the includes a source forgot.
set(VAGOMIR_PCH_HEADERS
    <algorithm> <cmath> <functional> <memory> <optional> <vector>
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLocale> <QObject>
    <QPointer> <QRegularExpression> <QString> <QStringList> <QTimer> <QVariant>
    <QSqlDatabase> <QSqlError> <QSqlQuery> <QSqlRecord>
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QDateTimeEdit> <QDialog> <QDoubleSpinBox>
    <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit> <QMdiSubWindow> <QPushButton> <QTableView>
    <QVBoxLayout> <QWidget>)
# Not QtTest: its headers read a define that differs per test folder, which
# would make the header unusable for all but one test executable.
set(VAGOMIR_TEST_PCH_HEADERS <gmock/gmock.h> <gtest/gtest.h> <QTemporaryDir>)
set(VAGOMIR_PCH_LINKS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::SerialPort Qt6::Sql Qt6::Xml)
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
# first use): vagomir_pch for code, vagomir_test_pch for code that uses the
# test framework.
function(vagomir_reuse_pch target holder)
    if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
        return()
    endif()
    if(NOT TARGET ${holder})
        if(holder STREQUAL "vagomir_pch")
            _vagomir_pch_holder(vagomir_pch HEADERS ${VAGOMIR_PCH_HEADERS} LINKS ${VAGOMIR_PCH_LINKS})
        else()
            _vagomir_pch_holder(${holder} HEADERS ${VAGOMIR_PCH_HEADERS} ${VAGOMIR_TEST_PCH_HEADERS}
                LINKS ${VAGOMIR_PCH_LINKS} GTest::gtest GTest::gmock)
        endif()
    endif()
    target_precompile_headers(${target} REUSE_FROM ${holder})
    target_compile_options(${target} PRIVATE -Werror=invalid-pch)
endfunction()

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
        target_compile_options(${target} PRIVATE ${VAGOMIR_WARNINGS})
        vagomir_reuse_pch(${target} vagomir_pch)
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
    target_compile_options(${name} PRIVATE ${VAGOMIR_WARNINGS})
    vagomir_reuse_pch(${name} vagomir_test_pch)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
