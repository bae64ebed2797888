/*
 * Finds a text by its number in a constant table and returns the column of the wanted language as
 * a QString. The enum value itself is the array index, so the order of the rows is part of the
 * lookup, and two compile-time checks stop the build when table and enum drift apart. The language
 * number is normalised inside the lookup, so a caller may pass one it has not checked.
 */
#include "uQuerraTexts.h"

#include <array>

namespace Querra {

namespace {

// The lookup does not read Id; it is there so that RowsInOrder can compare a row with its
// position. The strings are decoded as UTF-8, so the literals have to be compiled as UTF-8 for the
// Polish and German letters to come out right.
struct TTextRow {
    TQuerraText Id;
    const char* Polish;
    const char* English;
    const char* German;
};

// Plain constant data: nothing to construct when the library is loaded and
// nothing left behind when it is unloaded.
constexpr TTextRow kTexts[] = {
    {TQuerraText::strtxtFiltering, "Filtrowanie", "Filtering", "Filtern"},
    {TQuerraText::strtxtNoData, "Brak danych", "No data", "Keine Daten"},
    {TQuerraText::strtxtExecSqlManager_001, "Brak połączenia z bazą danych!", "Not connected to database!",
     "Keine Verbindung zur Datenbank!"},
    {TQuerraText::strtxtExecSqlManager_002, "Błąd walidacji skryptu!", "Script validation error!",
     "Fehler bei der Skriptprüfung!"},
    {TQuerraText::strtxtFormExecSql_001, "Polecenie wykonano pomyślnie", "SQL succeeded",
     "SQL erfolgreich ausgeführt"},
    {TQuerraText::strtxtFormExecSql_002, "Polecenie wykonano z błędami", "SQL failed", "SQL fehlgeschlagen"},
    {TQuerraText::strtxtFormExecSql_003, "Zmiany zostały wycofane", "Changes were rollbacked",
     "Änderungen wurden zurückgenommen"},
    {TQuerraText::strtxtFormExecSql_004, "Brak aktywnej transakcji", "No active transaction",
     "Keine aktive Transaktion"},
    {TQuerraText::strtxtFormExecSql_005, "Zmiany zostały zatwierdzone", "Changes were commited",
     "Änderungen wurden übernommen"},
    {TQuerraText::strtxtFormExecSql_006, "Skrypt wykonano pomyślnie", "Script succeeded",
     "Skript erfolgreich ausgeführt"},
    {TQuerraText::strtxtFormExecSql_007, "Skrypt wykonano z błędami", "Script failed",
     "Skript fehlgeschlagen"},
    {TQuerraText::strtxtFormMainQuerra_001, "Połączono", "Connected", "Verbunden"},
    {TQuerraText::strtxtFormMainQuerra_002, "Nie połączono", "Not connected", "Nicht verbunden"},
    {TQuerraText::strtxtFormMainQuerra_003, "SQL %1", "SQL %1", "SQL %1"},
    {TQuerraText::barActions, "Akcje", "Actions", "Aktionen"},
    {TQuerraText::barActiveTab, "Aktywna zakładka", "Active tab", "Aktive Registerkarte"},
    {TQuerraText::barLanguage, "Język", "Language", "Sprache"},
    {TQuerraText::actTabNewAdd, "Dodaj zakładkę", "Add new tab", "Neue Registerkarte"},
    {TQuerraText::actExecSql, "Wykonaj SQL", "Execute SQL", "SQL ausführen"},
    {TQuerraText::actExecScript, "Wykonaj skrypt", "Execute script", "Skript ausführen"},
    {TQuerraText::actCommitSql, "Zatwierdź zmiany", "Commit changes", "Änderungen übernehmen"},
    {TQuerraText::actRollbackSql, "Wycofaj zmiany", "Rollback changes", "Änderungen zurücknehmen"},
    {TQuerraText::actLoadFromFile, "Wczytaj z pliku", "Open file", "Datei öffnen"},
    {TQuerraText::actSaveToFile, "Zapisz do pliku", "Save to file", "In Datei speichern"},
    {TQuerraText::actFieldList, "Lista tabel", "Table list", "Tabellenliste"},
    {TQuerraText::actClose, "Zamknij program", "Close application", "Programm schließen"},
    {TQuerraText::lblSqlResult, "Wynik zapytania SQL", "SQL result", "SQL-Ergebnis"},
    {TQuerraText::OpenDialogTitle, "Wczytaj z pliku...", "Open file...", "Datei öffnen..."},
    {TQuerraText::SaveDialogTitle, "Zapisz jako...", "Save as...", "Speichern unter..."},
    {TQuerraText::FileFilter, "Plik SQL (*.sql);;Plik tekstowy (*.txt);;Dowolny plik (*)",
     "SQL file (*.sql);;Text file (*.txt);;Any file (*)",
     "SQL-Datei (*.sql);;Textdatei (*.txt);;Beliebige Datei (*)"},
};

// Count is the last enumerator, so its value is the number of texts before it. With a row missing,
// the last ids would index past the end of the table.
static_assert(std::size(kTexts) == static_cast<size_t>(TQuerraText::Count), "one row per text");

// The size check alone would accept two swapped rows. Here, with rows 0 and 1 exchanged,
// kTexts[0].Id is 1 while i is 0, and the result is false; a row entered twice in place of another
// is caught the same way.
constexpr bool RowsInOrder() {
    for (size_t i = 0; i < std::size(kTexts); ++i)
        if (static_cast<size_t>(kTexts[i].Id) != i)
            return false;
    return true;
}
static_assert(RowsInOrder(), "rows in the order of TQuerraText");

} // namespace

// The range test relies on the three languages being consecutive numbers: 3 stays 3, while 0 and 4
// both become 2.
int NormalLanguage(int language) {
    return language >= LanguagePolish && language <= LanguageGerman ? language : LanguageEnglish;
}

// id is not range-checked, so Count must not be passed. Placeholders come back unfilled: the %1 in
// "SQL %1" is left to the caller.
QString TFormResources::Text(TQuerraText id, int language) {
    const TTextRow& row = kTexts[static_cast<size_t>(id)];
    switch (NormalLanguage(language)) {
    case LanguagePolish:
        return QString::fromUtf8(row.Polish);
    case LanguageGerman:
        return QString::fromUtf8(row.German);
    default:
        return QString::fromUtf8(row.English);
    }
}

} // namespace Querra
