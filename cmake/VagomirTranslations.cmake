# Window texts: one translation update over the sources of every area
# (vagomir_area records them), so a tr() text in any folder reaches the
# Qt Linguist files. `cmake --build build --target update_translations`
# rescans them; the .qm files are compiled and embedded in vagomir_core under
# :/i18n, where TFormResources loads them.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

function(vagomir_add_window_texts)
    get_property(sources GLOBAL PROPERTY VAGOMIR_AREA_SOURCES)
    get_property(folders GLOBAL PROPERTY VAGOMIR_AREA_FOLDERS)
    list(FILTER sources EXCLUDE REGEX "\\.qrc$")
    list(REMOVE_DUPLICATES sources)
    qt_add_translations(vagomir_core
        TS_FILES "${CMAKE_SOURCE_DIR}/translations/vagomir_pl.ts" "${CMAKE_SOURCE_DIR}/translations/vagomir_en.ts"
        SOURCES ${sources}
        INCLUDE_DIRECTORIES ${folders}
        LUPDATE_OPTIONS -no-obsolete
        QM_FILES_OUTPUT_VARIABLE qm_files)
    qt_add_resources(vagomir_core vagomir_core_translations
        PREFIX "/i18n" BASE "${CMAKE_CURRENT_BINARY_DIR}" OPTIONS ${VAGOMIR_RCC_OPTIONS}
        FILES ${qm_files})
endfunction()
