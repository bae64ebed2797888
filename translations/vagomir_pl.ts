<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>TFormDatesItem</name>
    <message>
        <location filename="../reports/frmDatesItem.cpp" line="1"/>
        <source>Report date</source>
        <translation>Data raportu</translation>
    </message>
    <message>
        <location filename="../reports/frmDatesItem.cpp" line="1"/>
        <source> Date range </source>
        <translation> Zakres dat </translation>
    </message>
    <message>
        <location filename="../reports/frmDatesItem.cpp" line="1"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../reports/frmDatesItem.cpp" line="1"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <location filename="../reports/frmDatesItem.cpp" line="1"/>
        <source>The end of the report period lies before its start.</source>
        <translation>Koniec okresu raportu przypada przed jego początkiem.</translation>
    </message>
</context>
<context>
    <name>TFormManagingAlerts</name>
    <message>
        <source> No weighing </source>
        <translation> Brak ważeń </translation>
    </message>
    <message>
        <source>1. NO WEIGHING</source>
        <translation>1. BRAK WAŻEŃ</translation>
    </message>
    <message>
        <source>2. XH ERRORS</source>
        <translation>2. BŁĘDY XH</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Active notifications</source>
        <translation>Aktywne powiadomienia</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Alert management</source>
        <translation>Zarządzanie alertami</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <source>Day of week</source>
        <translation>Dzień tygodnia</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Usunięty</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Interval [min]</source>
        <translation>Interwał [min]</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Zmieniony</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>SETTINGS</source>
        <translation>USTAWIENIA</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Waga</translation>
    </message>
    <message>
        <source>TEST</source>
        <translation>TEST</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Tekst</translation>
    </message>
    <message>
        <source>The recipient&apos;s email address</source>
        <translation>Adres e-mail odbiorcy</translation>
    </message>
    <message>
        <source>Time from</source>
        <translation>Godzina od</translation>
    </message>
    <message>
        <source>Time to</source>
        <translation>Godzina do</translation>
    </message>
</context>
<context>
    <name>TFormReportCreator</name>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Select value</source>
        <translation>Wybierz wartość</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Delete value</source>
        <translation>Usuń wartość</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Report creator</source>
        <translation>Kreator raportu</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source> Date range </source>
        <translation> Zakres dat </translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Current day</source>
        <translation>Bieżący dzień</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Current week</source>
        <translation>Bieżący tydzień</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Current month</source>
        <translation>Bieżący miesiąc</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Selected date</source>
        <translation>Wybrana data</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Date range</source>
        <translation>Zakres dat</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source> Weighing criteria </source>
        <translation> Kryteria ważeń </translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Scale</source>
        <translation>Waga</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Weighing type</source>
        <translation>Typ ważenia</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source> Templates </source>
        <translation> Szablony </translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Field name</source>
        <translation>Nazwa pola</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Value</source>
        <translation>Wartość</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source> Sorting </source>
        <translation> Sortowanie </translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Field</source>
        <translation>Pole</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Ascending</source>
        <translation>Rosnąco</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Descending</source>
        <translation>Malejąco</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source> Options </source>
        <translation> Opcje </translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Unit</source>
        <translation>Jednostka</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Rounding</source>
        <translation>Zaokrąglenie</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Alignment</source>
        <translation>Wyrównanie</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Statistics</source>
        <translation>Statystyka</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Vertical</source>
        <translation>Pionowo</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Horizontal</source>
        <translation>Poziomo</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Close window after finish report</source>
        <translation>Zamknij okno po wygenerowaniu raportu</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Forward</source>
        <translation>Dalej</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Backward</source>
        <translation>Wstecz</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Check all</source>
        <translation>Zaznacz wszystkie</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Uncheck all</source>
        <translation>Odznacz wszystkie</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Up</source>
        <translation>W górę</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Down</source>
        <translation>W dół</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Generate report</source>
        <translation>Generuj raport</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Export to MS Excel</source>
        <translation>Eksport do MS Excel</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Save template</source>
        <translation>Zapisz szablon</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>SQL</source>
        <translation>SQL</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Finish</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <location filename="../reports/frmReportCreator.cpp" line="1"/>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
</context>
<context>
    <name>TManagerReports</name>
    <message>
        <location filename="../reports/cManagerReports.cpp" line="1"/>
        <source>Another report is being prepared. Try again when it is done.</source>
        <translation>Trwa przygotowanie innego raportu. Spróbuj ponownie, gdy się zakończy.</translation>
    </message>
    <message>
        <location filename="../reports/cManagerReports.cpp" line="1"/>
        <source>The report prints the first %1 columns; left out: %2.</source>
        <translation>Raport drukuje pierwsze %1 kolumn; pominięto: %2.</translation>
    </message>
    <message>
        <location filename="../reports/cManagerReports.cpp" line="1"/>
        <source>Weighing report</source>
        <translation>Raport ważeń</translation>
    </message>
    <message>
        <location filename="../reports/cManagerReports.cpp" line="1"/>
        <source>No folder is set for the report&apos;s PDF file.</source>
        <translation>Nie ustawiono folderu dla pliku PDF raportu.</translation>
    </message>
    <message>
        <location filename="../reports/cManagerReports.cpp" line="1"/>
        <source>The folder %1 cannot be created.</source>
        <translation>Nie można utworzyć folderu %1.</translation>
    </message>
    <message>
        <location filename="../reports/cManagerReports.cpp" line="1"/>
        <source>Excel files (*.xlsx);;HTML files (*.html *.htm);;RTF files (*.rtf)</source>
        <translation>Pliki Excel (*.xlsx);;Pliki HTML (*.html *.htm);;Pliki RTF (*.rtf)</translation>
    </message>
    <message>
        <location filename="../reports/cManagerReports.cpp" line="1"/>
        <source>No total report is defined for the weighing type %1.</source>
        <translation>Dla typu ważenia %1 nie zdefiniowano raportu zbiorczego.</translation>
    </message>
    <message>
        <location filename="../reports/uWeighingReportRun.cpp" line="1"/>
        <source>The report template %1 does not exist.</source>
        <translation>Szablon raportu %1 nie istnieje.</translation>
    </message>
</context>
<context>
    <name>QMdiSubWindow</name>
    <message>
        <location filename="../station/frmScale.cpp" line="335"/>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="42"/>
        <source>MEASUREMENT STABLE</source>
        <translation>POMIAR STABILNY</translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="44"/>
        <source>GROSS</source>
        <translation>BRUTTO</translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="45"/>
        <source>NO CONNETION WITH WEIGHT METER</source>
        <translation>BRAK POŁĄCZENIA Z MIERNIKIEM WAGOWYM</translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="102"/>
        <source>WEIGHING MODE</source>
        <translation>TRYB WAŻENIA</translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="250"/>
        <source>COUNTING MODE</source>
        <translation>TRYB LICZENIA</translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="285"/>
        <source>PREVIEW</source>
        <translation>PODGLĄD</translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="127"/>
        <source>Net:</source>
        <translation>Netto:</translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="191"/>
        <source>DO WEIGHING (Ctrl+Space)</source>
        <translation>WYKONAJ WAŻENIE (Ctrl+Spacja)</translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="193"/>
        <source>Do the weighing</source>
        <translation>Wykonaj ważenie</translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="198"/>
        <source>Tare</source>
        <translation>Tara</translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="203"/>
        <source>Zero</source>
        <translation>Zero</translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="250"/>
        <source> Quantity </source>
        <translation> Ilość </translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="250"/>
        <source>  Actual mass value </source>
        <translation>  Aktualna wartość masy </translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="250"/>
        <source>  Quantities for calibration </source>
        <translation>  Ilość sztuk do kalibracji </translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="250"/>
        <source>  Weigh per piece </source>
        <translation>  Masa sztuki </translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="250"/>
        <source>CALIBRATE</source>
        <translation>KALIBRUJ</translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="250"/>
        <source>Calibrate</source>
        <translation>Kalibruj</translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="250"/>
        <source>Print counting receipt</source>
        <translation>Drukuj kwit liczenia</translation>
    </message>
</context>
<context>
    <name>ReportTexts</name>
    <message>
        <location filename="../reports/uReportTexts.cpp" line="1"/>
        <source>The database is not connected.</source>
        <translation>Baza danych nie jest połączona.</translation>
    </message>
    <message>
        <location filename="../reports/uReportTexts.cpp" line="1"/>
        <source>The report query could not be run.</source>
        <translation>Nie udało się wykonać zapytania raportu.</translation>
    </message>
    <message>
        <location filename="../reports/uReportTexts.cpp" line="1"/>
        <source>The report query returns no column ID_WEIGHTING.</source>
        <translation>Zapytanie raportu nie zwraca kolumny ID_WEIGHTING.</translation>
    </message>
    <message>
        <location filename="../reports/uReportTexts.cpp" line="1"/>
        <source>The report query must be one SELECT statement.</source>
        <translation>Zapytanie raportu musi być jedną instrukcją SELECT.</translation>
    </message>
    <message>
        <location filename="../reports/uReportTexts.cpp" line="1"/>
        <source>The report query holds more than one statement; only one SELECT statement is run.</source>
        <translation>Zapytanie raportu zawiera więcej niż jedną instrukcję; wykonywana jest tylko jedna instrukcja SELECT.</translation>
    </message>
    <message>
        <location filename="../reports/uReportTexts.cpp" line="1"/>
        <source>The report query names a sequence (%1); a report must not move a counter of the database.</source>
        <translation>Zapytanie raportu wskazuje sekwencję (%1); raport nie może przestawiać licznika bazy danych.</translation>
    </message>
    <message>
        <location filename="../reports/uReportTexts.cpp" line="1"/>
        <source>The report query has %1 characters; a report definition keeps at most %2.</source>
        <translation>Zapytanie raportu ma %1 znaków; definicja raportu mieści najwyżej %2.</translation>
    </message>
    <message>
        <location filename="../reports/uReportTexts.cpp" line="1"/>
        <source>The report table has no column %1 to sort by.</source>
        <translation>Tabela raportu nie ma kolumny %1 do sortowania.</translation>
    </message>
</context>
<context>
    <name>TDataSourceReportTemplates</name>
    <message>
        <location filename="../reports/cDataSourceReportTemplates.cpp" line="1"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../reports/cDataSourceReportTemplates.cpp" line="1"/>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <location filename="../reports/cDataSourceReportTemplates.cpp" line="1"/>
        <source>Show in menu</source>
        <translation>Pokaż w menu</translation>
    </message>
    <message>
        <location filename="../reports/cDataSourceReportTemplates.cpp" line="1"/>
        <source>Modification dates</source>
        <translation>Modyfikacja dat</translation>
    </message>
    <message>
        <location filename="../reports/cDataSourceReportTemplates.cpp" line="1"/>
        <source>Created by</source>
        <translation>Utworzył</translation>
    </message>
    <message>
        <location filename="../reports/cDataSourceReportTemplates.cpp" line="1"/>
        <source>Create date</source>
        <translation>Data utworzenia</translation>
    </message>
    <message>
        <location filename="../reports/cDataSourceReportTemplates.cpp" line="1"/>
        <source>Modified</source>
        <translation>Zmodyfikowany</translation>
    </message>
    <message>
        <location filename="../reports/cDataSourceReportTemplates.cpp" line="1"/>
        <source>Deleted</source>
        <translation>Usunięty</translation>
    </message>
    <message>
        <location filename="../reports/cDataSourceReportTemplates.cpp" line="1"/>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <location filename="../reports/cDataSourceReportTemplates.cpp" line="1"/>
        <source>Daily</source>
        <translation>Dziennie</translation>
    </message>
    <message>
        <location filename="../reports/cDataSourceReportTemplates.cpp" line="1"/>
        <source>Weekly</source>
        <translation>Tygodniowo</translation>
    </message>
    <message>
        <location filename="../reports/cDataSourceReportTemplates.cpp" line="1"/>
        <source>Monthly</source>
        <translation>Miesięcznie</translation>
    </message>
    <message>
        <location filename="../reports/cDataSourceReportTemplates.cpp" line="1"/>
        <source>&quot;Total&quot;</source>
        <translation>&quot;Suma&quot;</translation>
    </message>
</context>
<context>
    <name>TFormReportTemplates</name>
    <message>
        <location filename="../reports/frmReportTemplates.cpp" line="1"/>
        <source>Report templates</source>
        <translation>Szablony raportów</translation>
    </message>
    <message>
        <location filename="../reports/frmReportTemplates.cpp" line="1"/>
        <source> Templates </source>
        <translation> Szablony </translation>
    </message>
    <message>
        <location filename="../reports/frmReportTemplates.cpp" line="1"/>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <location filename="../reports/frmReportTemplates.cpp" line="1"/>
        <source>Close window</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <location filename="../reports/frmReportTemplates.cpp" line="1"/>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <location filename="../reports/frmReportTemplates.cpp" line="1"/>
        <source>Refresh templates list</source>
        <translation>Odśwież listę szablonów</translation>
    </message>
    <message>
        <location filename="../reports/frmReportTemplates.cpp" line="1"/>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <location filename="../reports/frmReportTemplates.cpp" line="1"/>
        <source>Delete template</source>
        <translation>Usuń szablon</translation>
    </message>
    <message>
        <location filename="../reports/frmReportTemplates.cpp" line="1"/>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <location filename="../reports/frmReportTemplates.cpp" line="1"/>
        <source>Save templates</source>
        <translation>Zapisz szablony</translation>
    </message>
    <message>
        <location filename="../reports/frmReportTemplates.cpp" line="1"/>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <location filename="../reports/frmReportTemplates.cpp" line="1"/>
        <source>Send the template&apos;s reports by e-mail now</source>
        <translation>Wyślij teraz raporty szablonu e-mailem</translation>
    </message>
</context>
<context>
    <name>TBaseControlBind</name>
    <message>
        <location filename="../core/uBaseControlBind.cpp" line="351"/>
        <source>The value &quot;%1&quot; is not valid for %2.</source>
        <translation>Wartość &quot;%1&quot; jest nieprawidłowa dla %2.</translation>
    </message>
</context>
<context>
    <name>TDataSourceAccessGroups</name>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="39"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="40"/>
        <source>Group name</source>
        <translation>Nazwa grupy</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="41"/>
        <source>Modified</source>
        <translation>Zmodyfikowany</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="42"/>
        <source>Deleted</source>
        <translation>Usunięty</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="43"/>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
</context>
<context>
    <name>TDataSourceAccessTypes</name>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="234"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="235"/>
        <source>Access name</source>
        <translation>Nazwa uprawnienia</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="236"/>
        <source>Access type</source>
        <translation>Rodzaj dostępu</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="237"/>
        <source>Modified</source>
        <translation>Zmodyfikowany</translation>
    </message>
</context>
<context>
    <name>TDataSourceCardUsers</name>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="169"/>
        <source>Card user ID</source>
        <translation>ID użytkownika karty</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="170"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="171"/>
        <source>Firstname</source>
        <translation>Imię</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="172"/>
        <source>Lastname</source>
        <translation>Nazwisko</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="173"/>
        <source>Card number</source>
        <translation>Numer karty</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="174"/>
        <source>Text</source>
        <translation>Tekst</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="175"/>
        <source>Dictionary item</source>
        <translation>Pozycja słownika</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="176"/>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
</context>
<context>
    <name>TDataSourceSimpleUsers</name>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="216"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="217"/>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="218"/>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
</context>
<context>
    <name>TDataSourceUsers</name>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="34"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="35"/>
        <source>Firstname</source>
        <translation>Imię</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="36"/>
        <source>Lastname</source>
        <translation>Nazwisko</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="37"/>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="38"/>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="39"/>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="40"/>
        <source>Modified</source>
        <translation>Zmodyfikowany</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="41"/>
        <source>Deleted</source>
        <translation>Usunięty</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="42"/>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
</context>
<context>
    <name>TDataSourceUsersGroups</name>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="149"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="150"/>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="151"/>
        <source>Modified</source>
        <translation>Zmodyfikowany</translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="152"/>
        <source>Deleted</source>
        <translation>Usunięty</translation>
    </message>
</context>
<context>
    <name>TDataSourceWeightingListView</name>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="59"/>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="67"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="60"/>
        <source>Weighing number</source>
        <translation>Numer ważenia</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="62"/>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="63"/>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="64"/>
        <source>Scale</source>
        <translation>Waga</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="65"/>
        <source>Weighing type</source>
        <translation>Typ ważenia</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="69"/>
        <source>Gross</source>
        <translation>Brutto</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="70"/>
        <source>Tare</source>
        <translation>Tara</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="71"/>
        <source>Net</source>
        <translation>Netto</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="72"/>
        <source>Alibi nbr</source>
        <translation>Nr Alibi</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="73"/>
        <source>Alibi 2 nbr</source>
        <translation>Nr Alibi 2</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="74"/>
        <source>Unit</source>
        <translation>Jednostka</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="78"/>
        <source>Series</source>
        <translation>Seria</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="80"/>
        <source>Active series</source>
        <translation>Aktywna seria</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="82"/>
        <source>Date 1</source>
        <translation>Data 1</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="83"/>
        <source>Date 2</source>
        <translation>Data 2</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="84"/>
        <source>Weighing 1</source>
        <translation>Ważenie 1</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="85"/>
        <source>Weighing 2</source>
        <translation>Ważenie 2</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="89"/>
        <source>ERP</source>
        <translation>ERP</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="92"/>
        <source>Weighing kind</source>
        <translation>Rodzaj ważenia</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="94"/>
        <source>Deleted</source>
        <translation>Usunięty</translation>
    </message>
</context>
<context>
    <name>TEmbeddedFirebird</name>
    <message>
        <location filename="../core/uEmbeddedFirebird.cpp" line="148"/>
        <source>The database %1 was closed again: %2. Another program could open it at the same time and damage it.</source>
        <translation>Baza danych %1 została ponownie zamknięta: %2. Inny program mógłby ją otworzyć w tym samym czasie i uszkodzić.</translation>
    </message>
    <message>
        <location filename="../core/uEmbeddedFirebird.cpp" line="119"/>
        <source>the lock probe could not start</source>
        <translation>nie można uruchomić sprawdzenia blokady</translation>
    </message>
    <message>
        <location filename="../core/uEmbeddedFirebird.cpp" line="130"/>
        <source>the database engine does not hold the file exclusively</source>
        <translation>silnik bazy danych nie ma wyłącznego dostępu do pliku</translation>
    </message>
    <message>
        <location filename="../core/uEmbeddedFirebird.cpp" line="134"/>
        <source>the file cannot be opened</source>
        <translation>nie można otworzyć pliku</translation>
    </message>
    <message>
        <location filename="../core/uEmbeddedFirebird.cpp" line="137"/>
        <source>the lock probe failed</source>
        <translation>sprawdzenie blokady nie powiodło się</translation>
    </message>
</context>
<context>
    <name>TDbTextCheck</name>
    <message>
        <location filename="../core/uDbTextCheck.cpp" line="106"/>
        <source>The field &quot;%1&quot; holds characters the database cannot store: %2. Change or remove them.</source>
        <translation>Pole &quot;%1&quot; zawiera znaki, których baza danych nie może zapisać: %2. Zmień je lub usuń.</translation>
    </message>
</context>
<context>
    <name>TFormAccessRights</name>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="154"/>
        <source>Access rights</source>
        <translation>Uprawnienia</translation>
    </message>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="155"/>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="156"/>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="157"/>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="158"/>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="159"/>
        <source>Add user to group</source>
        <translation>Dodaj użytkownika do grupy</translation>
    </message>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="160"/>
        <source>Delete user from group</source>
        <translation>Usuń użytkownika z grupy</translation>
    </message>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="161"/>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="162"/>
        <source>Members of the group</source>
        <translation>Członkowie grupy</translation>
    </message>
</context>
<context>
    <name>TFormAppClosing</name>
    <message>
        <location filename="../core/frmSplashScreen.cpp" line="76"/>
        <source>Closing application...</source>
        <translation>Zamykanie programu...</translation>
    </message>
</context>
<context>
    <name>TFormAppMessages</name>
    <message>
        <location filename="../core/frmAppMessages.cpp" line="125"/>
        <source>Yes</source>
        <translation>Tak</translation>
    </message>
    <message>
        <location filename="../core/frmAppMessages.cpp" line="126"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../core/frmAppMessages.cpp" line="127"/>
        <source>No</source>
        <translation>Nie</translation>
    </message>
</context>
<context>
    <name>TFormAttributeComboBox</name>
    <message>
        <location filename="../masterdata/frameAttributeComboBox.cpp" line="201"/>
        <source>Show dictionary element</source>
        <translation>Pokaż element słownika</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeComboBox.cpp" line="202"/>
        <source>Show element</source>
        <translation>Pokaż element</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeComboBox.cpp" line="203"/>
        <source>Add element</source>
        <translation>Dodaj element</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeComboBox.cpp" line="204"/>
        <source>Add dictionary element</source>
        <translation>Dodaj element słownika</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeComboBox.cpp" line="207"/>
        <location filename="../masterdata/frameAttributeComboBox.cpp" line="208"/>
        <source>Search…</source>
        <translation>Szukaj…</translation>
    </message>
</context>
<context>
    <name>TFormAttributeDoubleWgt</name>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp" line="117"/>
        <source>Weighing ID/Box ID</source>
        <translation>ID ważenia/ID skrzyni</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp" line="118"/>
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp" line="119"/>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp" line="120"/>
        <source>Search</source>
        <translation>Szukaj</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp" line="121"/>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp" line="122"/>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp" line="123"/>
        <source>Single</source>
        <translation>Pojedyncze</translation>
    </message>
</context>
<context>
    <name>TFormAttributeMain</name>
    <message>
        <location filename="../masterdata/frameAttributeMain.cpp" line="21"/>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeMain.cpp" line="22"/>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeMain.cpp" line="28"/>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
</context>
<context>
    <name>TFormAttributeRichEdit</name>
    <message>
        <location filename="../masterdata/frameAttributeRichEdit.cpp" line="61"/>
        <source>Align left</source>
        <translation>Wyrównaj do lewej</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeRichEdit.cpp" line="63"/>
        <source>Centre</source>
        <translation>Wyśrodkuj</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeRichEdit.cpp" line="64"/>
        <source>Raised</source>
        <translation>Indeks górny</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeRichEdit.cpp" line="66"/>
        <source>Lowered</source>
        <translation>Indeks dolny</translation>
    </message>
</context>
<context>
    <name>TFormAttributeSeriesID</name>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp" line="89"/>
        <source>Series ID of weighing</source>
        <translation>Seria ważenia</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp" line="90"/>
        <source>New</source>
        <translation>Nowa</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp" line="91"/>
        <source>New series</source>
        <translation>Nowa seria</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp" line="92"/>
        <source>End</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp" line="93"/>
        <source>Finish</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp" line="94"/>
        <location filename="../weighings/frameAttributeSeriesID.cpp" line="95"/>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
</context>
<context>
    <name>TFormAttributeWeight</name>
    <message>
        <location filename="../weighings/frameAttributeWeight.cpp" line="103"/>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeWeight.cpp" line="104"/>
        <source>Tare</source>
        <translation>Tara</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeWeight.cpp" line="105"/>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeWeight.cpp" line="106"/>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
</context>
<context>
    <name>TFormGridColumns</name>
    <message>
        <location filename="../core/frmGridColumns.cpp" line="15"/>
        <source>Columns</source>
        <translation>Kolumny</translation>
    </message>
    <message>
        <location filename="../core/frmGridColumns.cpp" line="19"/>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
</context>
<context>
    <name>TFormInputDialog</name>
    <message>
        <location filename="../shell/frmInputDialog.cpp" line="75"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../shell/frmInputDialog.cpp" line="76"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>TFormLogin</name>
    <message>
        <location filename="../core/frmLogin.cpp" line="142"/>
        <source>Vagomir login...</source>
        <translation>Logowanie do Vagomir...</translation>
    </message>
    <message>
        <location filename="../core/frmLogin.cpp" line="143"/>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <location filename="../core/frmLogin.cpp" line="144"/>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <location filename="../core/frmLogin.cpp" line="145"/>
        <source>Autologin</source>
        <translation>Automatyczne logowanie</translation>
    </message>
    <message>
        <location filename="../core/frmLogin.cpp" line="146"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../core/frmLogin.cpp" line="147"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>TFormMainVagomir</name>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="116"/>
        <source>Scales</source>
        <translation>Wagi</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="117"/>
        <location filename="../core/frmMainVagomir.cpp" line="118"/>
        <source>Tables</source>
        <translation>Tabele</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="117"/>
        <source>Weighings</source>
        <translation>Ważenia</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="118"/>
        <source>Elements</source>
        <translation>Elementy</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="119"/>
        <location filename="../core/frmMainVagomir.cpp" line="120"/>
        <source>Reports</source>
        <translation>Raporty</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="119"/>
        <location filename="../core/frmMainVagomir.cpp" line="152"/>
        <source>Report</source>
        <translation>Raport</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="120"/>
        <source>Defined reports</source>
        <translation>Zdefiniowane raporty</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="121"/>
        <location filename="../core/frmMainVagomir.cpp" line="122"/>
        <source>Managing</source>
        <translation>Zarządzanie</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="121"/>
        <source>Administration</source>
        <translation>Administracja</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="122"/>
        <location filename="../core/frmMainVagomir.cpp" line="128"/>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="124"/>
        <source>Windows</source>
        <translation>Okna</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="124"/>
        <source>MDI Windows</source>
        <translation>Okna MDI</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="125"/>
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="129"/>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="130"/>
        <source>Dictionaries</source>
        <translation>Słowniki</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="131"/>
        <source>Access rights</source>
        <translation>Uprawnienia</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="132"/>
        <source>Elements types</source>
        <translation>Typy elementów</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="134"/>
        <source>Weighings types</source>
        <translation>Typy ważeń</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="136"/>
        <location filename="../core/frmMainVagomir.cpp" line="147"/>
        <source>Series of measurement</source>
        <translation>Serie pomiarowe</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="137"/>
        <source>Terminal list</source>
        <translation>Lista terminali</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="139"/>
        <source>Data sets</source>
        <translation>Zbiory danych</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="141"/>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="142"/>
        <source>Alerts</source>
        <translation>Alerty</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="143"/>
        <source>Element -&gt; Scale</source>
        <translation>Element -&gt; Waga</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="144"/>
        <source>Live view</source>
        <translation>Podgląd na żywo</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="145"/>
        <source>All elements</source>
        <translation>Wszystkie elementy</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="146"/>
        <source>Weighings list</source>
        <translation>Lista ważeń</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="149"/>
        <source>Report wizard</source>
        <translation>Kreator raportów</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="150"/>
        <source>Templates</source>
        <translation>Szablony</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="151"/>
        <source>Events</source>
        <translation>Zdarzenia</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="153"/>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="154"/>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <location filename="../shell/frmMainVagomir.cpp" line="1"/>
        <source>Teltek-C60</source>
        <translation>Teltek-C60</translation>
    </message>
    <message>
        <location filename="../shell/frmMainVagomir.cpp" line="1"/>
        <source>Barcode Scanner</source>
        <translation>Czytnik kodów kreskowych</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="155"/>
        <source>DO WEIGHING</source>
        <translation>WAŻ</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="156"/>
        <source>Close all</source>
        <translation>Zamknij wszystkie</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="157"/>
        <source>Horizontal</source>
        <translation>Poziomo</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="159"/>
        <source>Vertical</source>
        <translation>Pionowo</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="161"/>
        <source>Cascade</source>
        <translation>Kaskadowo</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="162"/>
        <source>Maximalize</source>
        <translation>Maksymalizuj</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="163"/>
        <source>Minimalize</source>
        <translation>Minimalizuj</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="164"/>
        <source>Blue</source>
        <translation>Niebieski</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="165"/>
        <source>Black</source>
        <translation>Czarny</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="166"/>
        <source>Silver</source>
        <translation>Srebrny</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="167"/>
        <location filename="../core/frmMainVagomir.cpp" line="435"/>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="168"/>
        <source>User&apos;s guide</source>
        <translation>Instrukcja obsługi</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="169"/>
        <source>Support (TeamViewer)</source>
        <translation>Pomoc zdalna (TeamViewer)</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="170"/>
        <source>Close program</source>
        <translation>Zamknij program</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="178"/>
        <source> (not available in this installation)</source>
        <translation> (niedostępne w tej instalacji)</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="448"/>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>TFormOneIOSettings</name>
    <message>
        <location filename="../devices/frmOneIOSettings.cpp" line="1"/>
        <source>Active module</source>
        <translation>Moduł aktywny</translation>
    </message>
    <message>
        <location filename="../devices/frmOneIOSettings.cpp" line="1"/>
        <source>Module no.</source>
        <translation>Nr modułu</translation>
    </message>
    <message>
        <location filename="../devices/frmOneIOSettings.cpp" line="1"/>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <location filename="../devices/frmOneIOSettings.cpp" line="1"/>
        <source>Port no.</source>
        <translation>Nr portu</translation>
    </message>
</context>
<context>
    <name>TFormOneModuleSettings</name>
    <message>
        <location filename="../devices/frmOneModuleSettings.cpp" line="1"/>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
</context>
<context>
    <name>TFormOneReaderSettings</name>
    <message>
        <location filename="../devices/frmOneReaderSettings.cpp" line="1"/>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <location filename="../devices/frmOneReaderSettings.cpp" line="1"/>
        <source>Saving log files</source>
        <translation>Zapisywanie plików logów</translation>
    </message>
    <message>
        <location filename="../devices/frmOneReaderSettings.cpp" line="1"/>
        <source>Reader No.</source>
        <translation>Nr czytnika</translation>
    </message>
    <message>
        <location filename="../devices/frmOneReaderSettings.cpp" line="1"/>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <location filename="../devices/frmOneReaderSettings.cpp" line="1"/>
        <source>Port no.</source>
        <translation>Nr portu</translation>
    </message>
</context>
<context>
    <name>TFormProgress</name>
    <message>
        <location filename="../core/frmProgress.cpp" line="123"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <location filename="../core/frmProgress.cpp" line="128"/>
        <source>PLEASE WAIT . . .</source>
        <translation>PROSZĘ CZEKAĆ . . .</translation>
    </message>
</context>
<context>
    <name>TFormScale</name>
    <message>
        <location filename="../station/frmScale.cpp" line="86"/>
        <source>Scale</source>
        <translation>Waga</translation>
    </message>
    <message>
        <source>This scale has no weighing type: assign one on its page of the settings or in the weighing types window.</source>
        <translation>Ta waga nie ma typu ważenia: przypisz go na jej stronie w ustawieniach lub w oknie typów ważeń.</translation>
    </message>
</context>
<context>
    <name>TFormSearcher</name>
    <message>
        <location filename="../masterdata/frmSearcher.cpp" line="155"/>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <location filename="../masterdata/frmSearcher.cpp" line="194"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../masterdata/frmSearcher.cpp" line="195"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Szukaj</translation>
    </message>
</context>
<context>
    <name>TFormSplashScreen</name>
    <message>
        <location filename="../core/frmSplashScreen.cpp" line="52"/>
        <source>Loading application...</source>
        <translation>Uruchamianie programu...</translation>
    </message>
</context>
<context>
    <name>TFormUsers</name>
    <message>
        <location filename="../core/frmUsers.cpp" line="114"/>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <location filename="../core/frmUsers.cpp" line="115"/>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <location filename="../core/frmUsers.cpp" line="116"/>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <location filename="../core/frmUsers.cpp" line="117"/>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <location filename="../core/frmUsers.cpp" line="118"/>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <location filename="../core/frmUsers.cpp" line="119"/>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>TFormWeighting</name>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="277"/>
        <source>Actual data</source>
        <translation>Dane aktualne</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="279"/>
        <source>Pictures</source>
        <translation>Zdjęcia</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="281"/>
        <source>History</source>
        <translation>Historia zmian</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="282"/>
        <source>Weighing date:</source>
        <translation>Data ważenia:</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="283"/>
        <source>Operator:</source>
        <translation>Operator:</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="284"/>
        <source>Gross:</source>
        <translation>Brutto:</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="285"/>
        <source>Tare:</source>
        <translation>Tara:</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="286"/>
        <source>Net:</source>
        <translation>Netto:</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="287"/>
        <source>Scale:</source>
        <translation>Waga:</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="288"/>
        <source>Weighing type:</source>
        <translation>Typ ważenia:</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="292"/>
        <source>Alibi nbr:</source>
        <translation>Nr Alibi:</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="293"/>
        <location filename="../weighings/frmWeighting.cpp" line="294"/>
        <source>SAVE WEIGHING</source>
        <translation>ZAPISZ WAŻENIE</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="556"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="556"/>
        <source>Edit date</source>
        <translation>Data zmiany</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="556"/>
        <source>Author of change</source>
        <translation>Autor zmiany</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="556"/>
        <source>Attribute</source>
        <translation>Atrybut</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="557"/>
        <source>Value</source>
        <translation>Wartość</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="594"/>
        <source>Size</source>
        <translation>Rozmiar</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="596"/>
        <source>Width</source>
        <translation>Szerokość</translation>
    </message>
</context>
<context>
    <name>TFormWeightingList</name>
    <message>
        <location filename="../weighings/frmWeightingList.cpp"/>
        <source>Chart</source>
        <translation>Wykres</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp"/>
        <source>Pictures</source>
        <translation>Zdjęcia</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp"/>
        <source>Notepad</source>
        <translation>Notatnik</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp"/>
        <source>The weighings of the chart could not be read.</source>
        <translation>Nie udało się odczytać ważeń do wykresu.</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp"/>
        <source>The pictures could not be read.</source>
        <translation>Nie udało się odczytać zdjęć.</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp"/>
        <source>Choose a folder</source>
        <translation>Wybierz folder</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp"/>
        <source>The receipt was saved as PDF in %1.</source>
        <translation>Kwit zapisano jako PDF w folderze %1.</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp"/>
        <source>The receipt was not saved as PDF.</source>
        <translation>Nie zapisano kwitu jako PDF.</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp"/>
        <source>and</source>
        <translation>i</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp"/>
        <source>Weighings</source>
        <translation>Ważenia</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp"/>
        <source>The list is still loading.</source>
        <translation>Lista jest jeszcze wczytywana.</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="116"/>
        <location filename="../weighings/frmWeightingList.cpp" line="375"/>
        <source>Custom filtering</source>
        <translation>Filtrowanie własne</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="117"/>
        <source>%1 (%2: any text, %3: one character)</source>
        <translation>%1 (%2: dowolny tekst, %3: jeden znak)</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="353"/>
        <location filename="../weighings/frmWeightingList.cpp" line="354"/>
        <source>Weighing list</source>
        <translation>Lista ważeń</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="355"/>
        <location filename="../weighings/frmWeightingList.cpp" line="380"/>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="356"/>
        <source>Today</source>
        <translation>Dzisiaj</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="357"/>
        <location filename="../weighings/frmWeightingList.cpp" line="358"/>
        <source>Search</source>
        <translation>Szukaj</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="359"/>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="360"/>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="361"/>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="362"/>
        <source>Edit &quot;Note&quot;</source>
        <translation>Edytuj &quot;Uwagi&quot;</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="363"/>
        <source>Weight receipt</source>
        <translation>Kwit wagowy</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="364"/>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="365"/>
        <source>Report</source>
        <translation>Raport</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="366"/>
        <source>Report &quot;Total&quot;</source>
        <translation>Raport &quot;Suma&quot;</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="367"/>
        <source>Send to ERP</source>
        <translation>Wyślij do ERP</translation>
    </message>
    <message>
        <location filename="../weighings/uWeighingListErpSend.cpp" line="50"/>
        <source>The scale of this weighing writes no MS SQL table; nothing was sent.</source>
        <translation>Waga tego ważenia nie zapisuje do tabeli MS SQL; nic nie zostało wysłane.</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="368"/>
        <source>Save list</source>
        <translation>Zapisz listę</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="369"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="370"/>
        <location filename="../weighings/frmWeightingList.cpp" line="371"/>
        <location filename="../weighings/frmWeightingList.cpp" line="372"/>
        <location filename="../weighings/frmWeightingList.cpp" line="373"/>
        <source>Scale</source>
        <translation>Waga</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="374"/>
        <source>Columns</source>
        <translation>Kolumny</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="376"/>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="377"/>
        <source>From</source>
        <translation>Od</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="378"/>
        <source>To</source>
        <translation>Do</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="379"/>
        <source>Unit</source>
        <translation>Jednostka</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="389"/>
        <source>Highlight the column</source>
        <translation>Wyróżnij kolumnę</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="390"/>
        <source>Empty</source>
        <translation>Brak</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="390"/>
        <source>Green</source>
        <translation>Zielony</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="390"/>
        <source>Blue</source>
        <translation>Niebieski</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="390"/>
        <source>Red</source>
        <translation>Czerwony</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="390"/>
        <source>Yellow</source>
        <translation>Żółty</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="390"/>
        <source>Pink</source>
        <translation>Różowy</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="624"/>
        <source>The weighing was not deleted.</source>
        <translation>Ważenie nie zostało usunięte.</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="670"/>
        <source>Save list of weighing...</source>
        <translation>Zapisz listę ważeń...</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="671"/>
        <source>Text file</source>
        <translation>Plik tekstowy</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="672"/>
        <source>Csv file</source>
        <translation>Plik CSV</translation>
    </message>
    <message numerus="yes">
        <location filename="../weighings/frmWeightingList.cpp" line="785"/>
        <source>The status of %n weighing(s) could not be changed with your access rights.</source>
        <translation>
            <numerusform>Twoje uprawnienia nie pozwalają zmienić statusu %n ważenia.</numerusform>
            <numerusform>Twoje uprawnienia nie pozwalają zmienić statusu %n ważeń.</numerusform>
            <numerusform>Twoje uprawnienia nie pozwalają zmienić statusu %n ważeń.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFormWeightingLogList</name>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="188"/>
        <source>Events list</source>
        <translation>Lista zdarzeń</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="189"/>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="190"/>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="192"/>
        <source>Begin</source>
        <translation>Początek</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="194"/>
        <source>End</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="195"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="195"/>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="195"/>
        <source>Scale</source>
        <translation>Waga</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="195"/>
        <source>Weighing nr</source>
        <translation>Nr ważenia</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="196"/>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="196"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="196"/>
        <source>Information</source>
        <translation>Informacja</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="196"/>
        <source>Details</source>
        <translation>Szczegóły</translation>
    </message>
</context>
<context>
    <name>TGridView</name>
    <message>
        <location filename="../shell/uListKitView.cpp"/>
        <source>The list was not read to its end: %1</source>
        <translation>Lista nie została wczytana do końca: %1</translation>
    </message>
    <message>
        <location filename="../shell/uListKitView.cpp"/>
        <source>Still loading: the rows read so far</source>
        <translation>Wciąż wczytywana: wiersze wczytane do tej pory</translation>
    </message>
    <message>
        <location filename="../core/uListKitView.cpp" line="359"/>
        <source>Yes</source>
        <translation>Tak</translation>
    </message>
    <message>
        <location filename="../core/uListKitView.cpp" line="360"/>
        <source>No</source>
        <translation>Nie</translation>
    </message>
</context>
<context>
    <name>TLocalAdministrator</name>
    <message>
        <location filename="../core/uLocalAdministrator.cpp" line="34"/>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <location filename="../core/uLocalAdministrator.cpp" line="35"/>
        <source>No database connection. Password of the local administrator:</source>
        <translation>Brak połączenia z bazą danych. Hasło lokalnego administratora:</translation>
    </message>
</context>
<context>
    <name>TManagerSettings</name>
    <message>
        <location filename="../core/cManagerSettingsLists.cpp" line="24"/>
        <source>%1 (not used: %2 instead)</source>
        <translation>%1 (nieużywane: zamiast tego %2)</translation>
    </message>
    <message>
        <location filename="../core/cManagerSettingsLists.cpp" line="29"/>
        <source>TLS 1.2 or later</source>
        <translation>TLS 1.2 lub nowszy</translation>
    </message>
    <message>
        <location filename="../core/cManagerSettingsLists.cpp" line="121"/>
        <source>STARTTLS required</source>
        <translation>Wymagany STARTTLS</translation>
    </message>
</context>
<context>
    <name>TMdiWorkspace</name>
    <message>
        <location filename="../core/frmAncestorForMDIChild.cpp" line="55"/>
        <source>Windows</source>
        <translation>Okna</translation>
    </message>
</context>
<context>
    <name>TWeightingListFooter</name>
    <message>
        <location filename="../weighings/frmWeightingListFooter.cpp"/>
        <source>Still loading: the rows read so far</source>
        <translation>Wciąż wczytywana: wiersze wczytane do tej pory</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListFooter.cpp" line="101"/>
        <source>Sum / average</source>
        <translation>Suma / średnia</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListFooter.cpp" line="102"/>
        <source>Sum</source>
        <translation>Suma</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListFooter.cpp" line="103"/>
        <source>Average</source>
        <translation>Średnia</translation>
    </message>
</context>
<context>
    <name>TWeightingListSearchPanel</name>
    <message>
        <location filename="../weighings/frmWeightingListSearch.cpp" line="56"/>
        <source>Weighing number</source>
        <translation>Numer ważenia</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListSearch.cpp" line="57"/>
        <source>Text to search</source>
        <translation>Szukany tekst</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListSearch.cpp" line="58"/>
        <source>Within the dates</source>
        <translation>W zakresie dat</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListSearch.cpp" line="59"/>
        <source>Hours</source>
        <translation>Godziny</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListSearch.cpp" line="60"/>
        <source>Search</source>
        <translation>Szukaj</translation>
    </message>
</context>
<context>
    <name>TFormDictionaries</name>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Add dictionary</source>
        <translation>Dodaj słownik</translation>
    </message>
    <message>
        <source>Add element</source>
        <translation>Dodaj element</translation>
    </message>
    <message>
        <source>Add element to dictionary</source>
        <translation>Dodaj element do słownika</translation>
    </message>
    <message>
        <source>Add new dictionary</source>
        <translation>Dodaj nowy słownik</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Delete element from dictionary</source>
        <translation>Usuń element ze słownika</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Usunięty</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Słowniki</translation>
    </message>
    <message>
        <source>Dictionary element name</source>
        <translation>Nazwa elementu słownika</translation>
    </message>
    <message>
        <source>Dictionary name</source>
        <translation>Nazwa słownika</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Zmodyfikowany</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Refresh dictionaries list</source>
        <translation>Odśwież listę słowników</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save dictionaries</source>
        <translation>Zapisz słowniki</translation>
    </message>
</context>
<context>
    <name>TFormDictionaryItem</name>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Dictionary element</source>
        <translation>Element słownika</translation>
    </message>
    <message>
        <source>Dictionary type</source>
        <translation>Typ słownika</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wartość</translation>
    </message>
</context>
<context>
    <name>TFormElementTypes</name>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Add attribute</source>
        <translation>Dodaj atrybut</translation>
    </message>
    <message>
        <source>Add attribute to element</source>
        <translation>Dodaj atrybut do elementu</translation>
    </message>
    <message>
        <source>Add new attribute</source>
        <translation>Dodaj nowy atrybut</translation>
    </message>
    <message>
        <source>Add new element type</source>
        <translation>Dodaj nowy typ elementu</translation>
    </message>
    <message>
        <source>Add type</source>
        <translation>Dodaj typ</translation>
    </message>
    <message>
        <source>Attribute name</source>
        <translation>Nazwa atrybutu</translation>
    </message>
    <message>
        <source>Attribute types</source>
        <translation>Typy atrybutów</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Avg.</source>
        <translation>Śr.</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Typ danych</translation>
    </message>
    <message>
        <source>Delete attribute</source>
        <translation>Usuń atrybut</translation>
    </message>
    <message>
        <source>Delete attribute from element</source>
        <translation>Usuń atrybut z elementu</translation>
    </message>
    <message>
        <source>Delete element type</source>
        <translation>Usuń typ elementu</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Usunięty</translation>
    </message>
    <message>
        <source>Element attribute name</source>
        <translation>Nazwa atrybutu elementu</translation>
    </message>
    <message>
        <source>Element type name</source>
        <translation>Nazwa typu elementu</translation>
    </message>
    <message>
        <source>Element types</source>
        <translation>Typy elementów</translation>
    </message>
    <message>
        <source>Element types
Element types build the data sets used when weighing on a scale.</source>
        <translation>Typy elementów
Z typów elementów budowane są zestawy danych używane podczas ważenia na wadze.</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Rodzaj</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>Maks.</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Zmodyfikowany</translation>
    </message>
    <message>
        <source>Move attribute down</source>
        <translation>Przesuń atrybut w dół</translation>
    </message>
    <message>
        <source>Move attribute up</source>
        <translation>Przesuń atrybut w górę</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Refresh attributes list</source>
        <translation>Odśwież listę atrybutów</translation>
    </message>
    <message>
        <source>Refresh element types list</source>
        <translation>Odśwież listę typów elementów</translation>
    </message>
    <message>
        <source>Remove attribute</source>
        <translation>Usuń atrybut</translation>
    </message>
    <message>
        <source>Remove type</source>
        <translation>Usuń typ</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save attributes</source>
        <translation>Zapisz atrybuty</translation>
    </message>
    <message>
        <source>Save element types list</source>
        <translation>Zapisz listę typów elementów</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>Suma</translation>
    </message>
</context>
<context>
    <name>TFormWeightingTypes</name>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Add attribute</source>
        <translation>Dodaj atrybut</translation>
    </message>
    <message>
        <source>Add attribute do type</source>
        <translation>Dodaj atrybut do typu</translation>
    </message>
    <message>
        <source>Add new weighing type</source>
        <translation>Dodaj nowy typ ważenia</translation>
    </message>
    <message>
        <source>Add type</source>
        <translation>Dodaj typ</translation>
    </message>
    <message>
        <source>Add type to scale</source>
        <translation>Dodaj typ do wagi</translation>
    </message>
    <message>
        <source>Attribute name</source>
        <translation>Nazwa atrybutu</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>Stały</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiuj</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Typ danych</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Domyślny</translation>
    </message>
    <message>
        <source>Delete attribute</source>
        <translation>Usuń atrybut</translation>
    </message>
    <message>
        <source>Delete type</source>
        <translation>Usuń typ</translation>
    </message>
    <message>
        <source>Delete type from scale</source>
        <translation>Usuń typ z wagi</translation>
    </message>
    <message>
        <source>Delete weighing type</source>
        <translation>Usuń typ ważenia</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Usunięty</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Dwuetapowe</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Rodzaj</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Zmodyfikowany</translation>
    </message>
    <message>
        <source>Move attribute down</source>
        <translation>Przesuń atrybut w dół</translation>
    </message>
    <message>
        <source>Move attribute up</source>
        <translation>Przesuń atrybut w górę</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Refresh scales list</source>
        <translation>Odśwież listę wag</translation>
    </message>
    <message>
        <source>Refresh weighing types list</source>
        <translation>Odśwież listę typów ważeń</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Wymagany</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save scales list</source>
        <translation>Zapisz listę wag</translation>
    </message>
    <message>
        <source>Save weighing types list</source>
        <translation>Zapisz listę typów ważeń</translation>
    </message>
    <message>
        <source>Scale name</source>
        <translation>Nazwa wagi</translation>
    </message>
    <message>
        <source>Scales</source>
        <translation>Wagi</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Seria</translation>
    </message>
    <message>
        <source>Unique</source>
        <translation>Unikalny</translation>
    </message>
    <message>
        <source>Weighing type</source>
        <translation>Typ ważenia</translation>
    </message>
    <message>
        <source>Weighing type&apos;s name</source>
        <translation>Nazwa typu ważenia</translation>
    </message>
    <message>
        <source>Weighing types</source>
        <translation>Typy ważeń</translation>
    </message>
    <message>
        <source>You can manage data used in weighing process</source>
        <translation>Możesz zarządzać danymi używanymi w procesie ważenia</translation>
    </message>
</context>
<context>
    <name>TFormAttributeExportTypes</name>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Attribute name</source>
        <translation>Nazwa atrybutu</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Kolumna</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Typ danych</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Usunięty</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>Export of attributes</source>
        <translation>Eksport atrybutów</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Rodzaj</translation>
    </message>
    <message>
        <source>MSSQL</source>
        <translation>MSSQL</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Zmodyfikowany</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Refresh attributes list</source>
        <translation>Odśwież listę atrybutów</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save attributes</source>
        <translation>Zapisz atrybuty</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Zmienna</translation>
    </message>
</context>
<context>
    <name>TFormElementList</name>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Kod</translation>
    </message>
    <message>
        <source>Code;Desc;Quantity</source>
        <translation>Kod;Opis;Ilość</translation>
    </message>
    <message>
        <source>Code;Name;Street;Postcode;City</source>
        <translation>Kod;Nazwa;Ulica;Kod pocztowy;Miasto</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Element name</source>
        <translation>Nazwa elementu</translation>
    </message>
    <message>
        <source>Element type</source>
        <translation>Typ elementu</translation>
    </message>
    <message>
        <source>Elements list</source>
        <translation>Lista elementów</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Name;Number;Barcode;Volume;Tare</source>
        <translation>Nazwa;Numer;Kod kreskowy;Objętość;Tara</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
</context>
<context>
    <name>TFormElement</name>
    <message>
        <source>Add file</source>
        <translation>Dodaj plik</translation>
    </message>
    <message>
        <source>Add picture</source>
        <translation>Dodaj zdjęcie</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Wszystkie pliki</translation>
    </message>
    <message>
        <source>Are you sure you want to delete selected item?</source>
        <translation>Czy na pewno chcesz usunąć zaznaczony element?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Dane</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Delete file</source>
        <translation>Usuń plik</translation>
    </message>
    <message>
        <source>Delete picture</source>
        <translation>Usuń zdjęcie</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Opis</translation>
    </message>
    <message>
        <source>Element %1</source>
        <translation>Element %1</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nazwa pliku</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Typ pliku</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Pliki</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>New element...</source>
        <translation>Nowy element...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Otwórz plik</translation>
    </message>
    <message>
        <source>Open picture</source>
        <translation>Otwórz zdjęcie</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Zdjęcie</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Zdjęcia</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Zapisz plik</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Zapisz zdjęcie</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Rozmiar</translation>
    </message>
    <message>
        <source>Size [kB]</source>
        <translation>Rozmiar [kB]</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
</context>
<context>
    <name>TFileDownloader</name>
    <message>
        <source>The address %1 names no file.</source>
        <translation>Adres %1 nie wskazuje pliku.</translation>
    </message>
    <message>
        <source>No SHA-256 is configured for %1: nothing is downloaded.</source>
        <translation>Dla %1 nie skonfigurowano sumy SHA-256: nic nie zostanie pobrane.</translation>
    </message>
    <message>
        <source>Unable to create directory in provided path.</source>
        <translation>Nie można utworzyć katalogu w podanej ścieżce.</translation>
    </message>
    <message>
        <source>Unable to save file in provided path.</source>
        <translation>Nie można zapisać pliku w podanej ścieżce.</translation>
    </message>
    <message>
        <source>The download of %1 was stopped.</source>
        <translation>Pobieranie %1 zostało przerwane.</translation>
    </message>
    <message>
        <source>The download of %1 failed: %2</source>
        <translation>Pobieranie %1 nie powiodło się: %2</translation>
    </message>
    <message>
        <source>The server answered %1 for %2.</source>
        <translation>Serwer odpowiedział %1 dla %2.</translation>
    </message>
    <message>
        <source>The transfer of %1 ended after %2 of %3 bytes.</source>
        <translation>Przesyłanie %1 zakończyło się po %2 z %3 bajtów.</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>nieznanej liczby</translation>
    </message>
    <message>
        <source>The SHA-256 of %1 is %2, not the configured %3.</source>
        <translation>Suma SHA-256 pliku %1 to %2, a nie skonfigurowana %3.</translation>
    </message>
    <message>
        <source>The copy at hand is kept.</source>
        <translation>Dotychczasowa kopia pozostaje bez zmian.</translation>
    </message>
</context>
<context>
    <name>TFormFileDownloaderProgressWindow</name>
    <message>
        <source>%1 KB / %2 KB</source>
        <translation>%1 KB / %2 KB</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Pobieranie</translation>
    </message>
    <message>
        <source>Downloading in progress</source>
        <translation>Trwa pobieranie</translation>
    </message>
</context>
<context>
    <name>TFormSettings</name>
    <message>
        <source>Active module</source>
        <translation>Moduł aktywny</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Add new licence</source>
        <translation>Dodaj nową licencję</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Address WS</source>
        <translation>Adres WS</translation>
    </message>
    <message>
        <source>Application language</source>
        <translation>Język aplikacji</translation>
    </message>
    <message>
        <source>Archive database and configuration files</source>
        <translation>Archiwizacja bazy danych i plików konfiguracyjnych</translation>
    </message>
    <message>
        <source>Attention!</source>
        <translation>Uwaga!</translation>
    </message>
    <message>
        <source>Authentication</source>
        <translation>Uwierzytelnianie</translation>
    </message>
    <message>
        <source>Autologin as user</source>
        <translation>Automatyczne logowanie jako użytkownik</translation>
    </message>
    <message>
        <source>Button "DO WEIGHING"</source>
        <translation>Przycisk „WAŻENIE”</translation>
    </message>
    <message>
        <source>Camera preview window</source>
        <translation>Okno podglądu kamer</translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation>Wybierz folder</translation>
    </message>
    <message>
        <source>Closing the application requires a password</source>
        <translation>Zamknięcie aplikacji wymaga hasła</translation>
    </message>
    <message>
        <source>Copy parameters</source>
        <translation>Kopiuj parametry</translation>
    </message>
    <message>
        <source>Database charset</source>
        <translation>Strona kodowa bazy danych</translation>
    </message>
    <message>
        <source>Database file path</source>
        <translation>Ścieżka pliku bazy danych</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Baza danych</translation>
    </message>
    <message>
        <source>Delay [ms]</source>
        <translation>Opóźnienie [ms]</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Driver</source>
        <translation>Sterownik</translation>
    </message>
    <message>
        <source>Email receiver</source>
        <translation>Odbiorca e-mail</translation>
    </message>
    <message>
        <source>Email sender</source>
        <translation>Nadawca e-mail</translation>
    </message>
    <message>
        <source>Every day at</source>
        <translation>Codziennie o godzinie</translation>
    </message>
    <message>
        <source>Full screen mode</source>
        <translation>Tryb pełnoekranowy</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Wysokość</translation>
    </message>
    <message>
        <source>Horizontally</source>
        <translation>Poziomo</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Import of products from the MSSQL database</source>
        <translation>Import produktów z bazy danych MSSQL</translation>
    </message>
    <message>
        <source>Keyboard in SHIFT MODE</source>
        <translation>Klawiatura w trybie SHIFT</translation>
    </message>
    <message>
        <source>Local database server</source>
        <translation>Lokalny serwer bazy danych</translation>
    </message>
    <message>
        <source>Log folder</source>
        <translation>Folder logów</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>Logowanie</translation>
    </message>
    <message>
        <source>Manual import</source>
        <translation>Import ręczny</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Metoda</translation>
    </message>
    <message>
        <source>Minimizing application requires a password</source>
        <translation>Minimalizacja aplikacji wymaga hasła</translation>
    </message>
    <message>
        <source>Move left</source>
        <translation>Przesuń w lewo</translation>
    </message>
    <message>
        <source>Move right</source>
        <translation>Przesuń w prawo</translation>
    </message>
    <message>
        <source>Multiplexed video inputs</source>
        <translation>Multipleksowane wejścia wideo</translation>
    </message>
    <message>
        <source>New access code of the SQL console (at least 8 letters and digits)</source>
        <translation>Nowy kod dostępu konsoli SQL (co najmniej 8 liter i cyfr)</translation>
    </message>
    <message>
        <source>Next number of weighing</source>
        <translation>Następny numer ważenia</translation>
    </message>
    <message>
        <source>Numbering format</source>
        <translation>Format numeracji</translation>
    </message>
    <message>
        <source>Parameter "jobNo"</source>
        <translation>Parametr „jobNo”</translation>
    </message>
    <message>
        <source>Parameter "operatorId"</source>
        <translation>Parametr „operatorId”</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Port no.</source>
        <translation>Nr portu</translation>
    </message>
    <message>
        <source>Preview size</source>
        <translation>Rozmiar podglądu</translation>
    </message>
    <message>
        <source>Print weight ticket after finished session</source>
        <translation>Drukuj kwit wagowy po zakończeniu sesji</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Remote database server (LAN)</source>
        <translation>Zdalny serwer bazy danych (LAN)</translation>
    </message>
    <message>
        <source>Removing of weight allowed</source>
        <translation>Usuwanie ważeń dozwolone</translation>
    </message>
    <message>
        <source>Restart PC</source>
        <translation>Restart komputera</translation>
    </message>
    <message>
        <source>SQL (*.sql);;TEXT (*.txt)</source>
        <translation>SQL (*.sql);;TEKST (*.txt)</translation>
    </message>
    <message>
        <source>SQL Console</source>
        <translation>Konsola SQL</translation>
    </message>
    <message>
        <source>Save database structure...</source>
        <translation>Zapisz strukturę bazy danych...</translation>
    </message>
    <message>
        <source>Saving log files</source>
        <translation>Zapis plików logów</translation>
    </message>
    <message>
        <source>Scale 1</source>
        <translation>Waga 1</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>Zabezpieczenia</translation>
    </message>
    <message>
        <source>Series numbering format</source>
        <translation>Format numeracji serii</translation>
    </message>
    <message>
        <source>Server IP address</source>
        <translation>Adres IP serwera</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serwer</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Ustaw</translation>
    </message>
    <message>
        <source>Setnova</source>
        <translation>Setnova</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Symetric</source>
        <translation>Symetrycznie</translation>
    </message>
    <message>
        <source>TEST</source>
        <translation>TEST</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabela</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Test połączenia</translation>
    </message>
    <message>
        <source>The access code needs at least 8 letters and digits.</source>
        <translation>Kod dostępu musi mieć co najmniej 8 liter i cyfr.</translation>
    </message>
    <message>
        <source>UseTLS</source>
        <translation>UseTLS</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Vertically</source>
        <translation>Pionowo</translation>
    </message>
    <message>
        <source>Weighing export separator</source>
        <translation>Separator eksportu ważeń</translation>
    </message>
    <message>
        <source>When starting the program</source>
        <translation>Przy uruchomieniu programu</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Szerokość</translation>
    </message>
    <message>
        <source>Working as client</source>
        <translation>Praca jako klient</translation>
    </message>
    <message>
        <source>Working as server</source>
        <translation>Praca jako serwer</translation>
    </message>
    <message>
        <source>ZQ weighing update</source>
        <translation>Aktualizacja ważeń ZQ</translation>
    </message>
    <message>
        <source>Database parameters changes will take effect after close and reopen the application.</source>
        <translation>Zmiany parametrów bazy danych zostaną uwzględnione po zamknięciu i ponownym uruchomieniu aplikacji.</translation>
    </message>
    <message>
        <source>Weighing export decimal mark</source>
        <translation>Znak dziesiętny eksportu ważeń</translation>
    </message>
    <message>
        <source>Weighing types</source>
        <translation>Typy ważeń</translation>
    </message>
</context>
<context>
    <name>TFormOneLicenceSettings</name>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>City/town</source>
        <translation>Miejscowość</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Faks</translation>
    </message>
    <message>
        <source>Delete licence</source>
        <translation>Usuń licencję</translation>
    </message>
    <message>
        <source>Set licence as active</source>
        <translation>Ustaw licencję jako aktywną</translation>
    </message>
</context>
<context>
    <name>TFormReportPreview</name>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="52"/>
        <source>Report preview</source>
        <translation>Podgląd raportu</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="71"/>
        <source>First page</source>
        <translation>Pierwsza strona</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="72"/>
        <source>Previous page</source>
        <translation>Poprzednia strona</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="74"/>
        <source>Page</source>
        <translation>Strona</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="81"/>
        <source>Next page</source>
        <translation>Następna strona</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="83"/>
        <source>Last page</source>
        <translation>Ostatnia strona</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="87"/>
        <source>Zoom out</source>
        <translation>Pomniejsz</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="93"/>
        <source>Zoom in</source>
        <translation>Powiększ</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="96"/>
        <source>Print</source>
        <translation>Drukuj</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="96"/>
        <source>Print the report</source>
        <translation>Drukuj raport</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="98"/>
        <source>Export:</source>
        <translation>Eksport:</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="101"/>
        <source>Export the report to %1</source>
        <translation>Eksportuj raport do %1</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="105"/>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="131"/>
        <source>Preparing the report...</source>
        <translation>Przygotowywanie raportu...</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="147"/>
        <source>The report cannot be prepared: %1</source>
        <translation>Nie można przygotować raportu: %1</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="222"/>
        <source>of %1</source>
        <translation>z %1</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="229"/>
        <source>Export the report</source>
        <translation>Eksport raportu</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="230"/>
        <source>%1 files (*.%2)</source>
        <translation>Pliki %1 (*.%2)</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="251"/>
        <source>Exporting to %1...</source>
        <translation>Eksportowanie do %1...</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="251"/>
        <source>Saved: %1</source>
        <translation>Zapisano: %1</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="261"/>
        <source>Printing...</source>
        <translation>Drukowanie...</translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="261"/>
        <source>The report was sent to the printer.</source>
        <translation>Raport został wysłany do drukarki.</translation>
    </message>
</context>
<context>
    <name>TDataSourceScaleCamConf</name>
    <message>
        <location filename="../station/cDataSourceScaleCamConf.cpp" line="17"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../station/cDataSourceScaleCamConf.cpp" line="18"/>
        <source>No.</source>
        <translation>Lp.</translation>
    </message>
    <message>
        <location filename="../station/cDataSourceScaleCamConf.cpp" line="19"/>
        <source>Start</source>
        <translation>Początek</translation>
    </message>
    <message>
        <location filename="../station/cDataSourceScaleCamConf.cpp" line="20"/>
        <source>Stop</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <location filename="../station/cDataSourceScaleCamConf.cpp" line="21"/>
        <source>Result</source>
        <translation>Wynik</translation>
    </message>
    <message>
        <location filename="../station/cDataSourceScaleCamConf.cpp" line="22"/>
        <source>Modified</source>
        <translation>Zmodyfikowany</translation>
    </message>
    <message>
        <location filename="../station/cDataSourceScaleCamConf.cpp" line="23"/>
        <source>Deleted</source>
        <translation>Usunięty</translation>
    </message>
    <message>
        <location filename="../station/cDataSourceScaleCamConf.cpp" line="24"/>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
</context>
<context>
    <name>TFormOneScaleSettings</name>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="230"/>
        <source>The MS SQL table name must not contain &quot;]&quot; or &quot;;&quot;!</source>
        <translation>Nazwa tabeli MS SQL nie może zawierać znaków &quot;]&quot; ani &quot;;&quot;!</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="370"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="311"/>
        <source>Scale photo</source>
        <translation>Zdjęcie wagi</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="370"/>
        <source>PNG pictures (*.png)</source>
        <translation>Obrazy PNG (*.png)</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="385"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="445"/>
        <source>Load logo</source>
        <translation>Wczytaj logo</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="385"/>
        <source>Pictures (*.png *.bmp *.jpeg *.jpg *.ico)</source>
        <translation>Obrazy (*.png *.bmp *.jpeg *.jpg *.ico)</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="393"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="463"/>
        <source>Load receipt</source>
        <translation>Wczytaj kwit</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="393"/>
        <source>Receipt templates (*.fr3)</source>
        <translation>Szablony kwitów (*.fr3)</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="422"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="551"/>
        <source>File path</source>
        <translation>Ścieżka pliku</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="423"/>
        <source>CSV files (*.csv);;Text files (*.txt)</source>
        <translation>Pliki CSV (*.csv);;Pliki tekstowe (*.txt)</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="510"/>
        <source>The ODBC driver is not available.</source>
        <translation>Sterownik ODBC jest niedostępny.</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="163"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="189"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="287"/>
        <source>Scale</source>
        <translation>Waga</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="164"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="341"/>
        <source>Weighing</source>
        <translation>Ważenie</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="165"/>
        <source>Weighing receipt</source>
        <translation>Kwit wagowy</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="166"/>
        <source>Cameras</source>
        <translation>Kamery</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="167"/>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="168"/>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="169"/>
        <source>PLC</source>
        <translation>PLC</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="170"/>
        <source>Measuring camera</source>
        <translation>Kamera pomiarowa</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="171"/>
        <source>Advanced</source>
        <translation>Zaawansowane</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="172"/>
        <source>Reader</source>
        <translation>Czytnik</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="190"/>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="195"/>
        <source>Description</source>
        <translation>Opis</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="197"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="486"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="571"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="579"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="581"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="584"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="592"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="618"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="639"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="657"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="675"/>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="198"/>
        <source>Open scale window after program start</source>
        <translation>Otwórz okno wagi po uruchomieniu programu</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="199"/>
        <source>No possibility to close the scale window</source>
        <translation>Brak możliwości zamknięcia okna wagi</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="201"/>
        <source>Meter configuration</source>
        <translation>Konfiguracja miernika</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="205"/>
        <source>Meter</source>
        <translation>Miernik</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="209"/>
        <source>Connection</source>
        <translation>Połączenie</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="228"/>
        <source>No COM ports</source>
        <translation>Brak portów COM</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="234"/>
        <source>COM port</source>
        <translation>Port COM</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="244"/>
        <source>Baudrate</source>
        <translation>Prędkość transmisji</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="245"/>
        <source>Flow control</source>
        <translation>Kontrola przepływu</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="247"/>
        <source>Parity</source>
        <translation>Parzystość</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="248"/>
        <source>Data bits</source>
        <translation>Bity danych</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="249"/>
        <source>Stop bits</source>
        <translation>Bity stopu</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="256"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="619"/>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="257"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="268"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="620"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="659"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="677"/>
        <source>Port nbr</source>
        <translation>Nr portu</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="264"/>
        <source>Division</source>
        <translation>Działka</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="265"/>
        <source>Lift capacity</source>
        <translation>Udźwig</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="266"/>
        <source>Unit</source>
        <translation>Jednostka</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="267"/>
        <source>Accuracy</source>
        <translation>Dokładność</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="299"/>
        <source>Load photo</source>
        <translation>Wczytaj zdjęcie</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="301"/>
        <source>Delete photo</source>
        <translation>Usuń zdjęcie</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="307"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="446"/>
        <source>File size: max 500 KB</source>
        <translation>Rozmiar pliku: maks. 500 KB</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="319"/>
        <source>Weighing window</source>
        <translation>Okno ważenia</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="320"/>
        <source>Normal weighing</source>
        <translation>Ważenie normalne</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="321"/>
        <source>Counting weighing</source>
        <translation>Ważenie liczące</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="322"/>
        <source>Preview mode</source>
        <translation>Tryb podglądu</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="323"/>
        <source>Automatic weighing</source>
        <translation>Ważenie automatyczne</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="329"/>
        <source>Result rounding</source>
        <translation>Zaokrąglanie wyniku</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="331"/>
        <source>Components size</source>
        <translation>Rozmiar komponentów</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="334"/>
        <source>Weighing mode without saving to database</source>
        <translation>Tryb ważenia bez zapisu do bazy danych</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="335"/>
        <source>Value font size</source>
        <translation>Rozmiar czcionki wartości</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="336"/>
        <source>Unit font size</source>
        <translation>Rozmiar czcionki jednostki</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="337"/>
        <source>Show unit</source>
        <translation>Pokaż jednostkę</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="338"/>
        <source>Null or zero values after weighing</source>
        <translation>Zeruj lub czyść wartości po ważeniu</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="342"/>
        <source>Alibi (DSD) enabled</source>
        <translation>Alibi (DSD) włączone</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="343"/>
        <source>Tare enabled</source>
        <translation>Tara włączona</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="344"/>
        <source>Weighing only with tare</source>
        <translation>Ważenie tylko z tarą</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="345"/>
        <source>Zero enabled</source>
        <translation>Zerowanie włączone</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="346"/>
        <source>Tare typed by hand</source>
        <translation>Tara wpisywana ręcznie</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="348"/>
        <source>Set the threshold of next measurement</source>
        <translation>Ustaw próg następnego pomiaru</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="349"/>
        <source>Threshold [mass]</source>
        <translation>Próg [masa]</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="350"/>
        <source>Threshold time [s]</source>
        <translation>Czas progu [s]</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="352"/>
        <source>Weigh in automatically when weight value is stable</source>
        <translation>Ważenie automatyczne przy stabilnej wartości</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="354"/>
        <source>Weight change tracking</source>
        <translation>Śledzenie zmiany masy</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="355"/>
        <source>Change threshold [kg]</source>
        <translation>Próg zmiany [kg]</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="356"/>
        <source>Tracking type</source>
        <translation>Rodzaj śledzenia</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="358"/>
        <source>Cyclic weighing save</source>
        <translation>Cykliczny zapis ważenia</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="359"/>
        <source>Time Interval [s]</source>
        <translation>Interwał czasu [s]</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="360"/>
        <source>Save type</source>
        <translation>Rodzaj zapisu</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="361"/>
        <source>After weighing activate sound</source>
        <translation>Po ważeniu włącz dźwięk</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="393"/>
        <source>Weighing receipt printing</source>
        <translation>Drukowanie kwitu wagowego</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="395"/>
        <source>Automatically print recepit after weighing</source>
        <translation>Automatycznie drukuj kwit po ważeniu</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="397"/>
        <source>Print weighing receipt on default printer</source>
        <translation>Drukuj kwit wagowy na drukarce domyślnej</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="399"/>
        <source>Select receipt printer</source>
        <translation>Wybierz drukarkę kwitów</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="400"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="420"/>
        <source>Number of copies</source>
        <translation>Liczba kopii</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="401"/>
        <source>Print in graphics mode</source>
        <translation>Drukuj w trybie graficznym</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="403"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="448"/>
        <source>Print in text mode</source>
        <translation>Drukuj w trybie tekstowym</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="405"/>
        <source>Print barcode mode</source>
        <translation>Drukuj w trybie kodu kreskowego</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="415"/>
        <source>Receipt size</source>
        <translation>Rozmiar kwitu</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="417"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="419"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="475"/>
        <source>Additional printer</source>
        <translation>Dodatkowa drukarka</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="421"/>
        <source>Imprint text</source>
        <translation>Tekst nadruku</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="422"/>
        <source>Line 1</source>
        <translation>Linia 1</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="423"/>
        <source>Line 2</source>
        <translation>Linia 2</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="424"/>
        <source>Line 3</source>
        <translation>Linia 3</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="425"/>
        <source>Line 4</source>
        <translation>Linia 4</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="426"/>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="428"/>
        <source>Information about mass in scale memory</source>
        <translation>Informacja o masie w pamięci wagi</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="429"/>
        <source>Rotate 90°</source>
        <translation>Obróć o 90°</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="432"/>
        <source>Basic settings</source>
        <translation>Ustawienia podstawowe</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="437"/>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="438"/>
        <source>Print logo on weighing receipt</source>
        <translation>Drukuj logo na kwicie wagowym</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="447"/>
        <source>Print with weighing photos</source>
        <translation>Drukuj ze zdjęciami ważenia</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="449"/>
        <source>ESC command</source>
        <translation>Komenda ESC</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="450"/>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="453"/>
        <source>Code page OEM</source>
        <translation>Strona kodowa OEM</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="454"/>
        <source>Graphic symulation</source>
        <translation>Symulacja grafiki</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="455"/>
        <source>End Of Page command</source>
        <translation>Komenda końca strony</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="456"/>
        <source>Custom receipt</source>
        <translation>Własny kwit</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="461"/>
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="474"/>
        <source>Main printer</source>
        <translation>Drukarka główna</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="476"/>
        <source>Receipt creator</source>
        <translation>Kreator kwitów</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="480"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="499"/>
        <source>Additional settings</source>
        <translation>Ustawienia dodatkowe</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="485"/>
        <source>Barcode</source>
        <translation>Kod kreskowy</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="495"/>
        <source>Type of code</source>
        <translation>Rodzaj kodu</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="496"/>
        <source>Value</source>
        <translation>Wartość</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="506"/>
        <source>Cameras for scale</source>
        <translation>Kamery wagi</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="507"/>
        <source>Cameras enabled</source>
        <translation>Kamery włączone</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="508"/>
        <source>Camera 1</source>
        <translation>Kamera 1</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="509"/>
        <source>Camera 2</source>
        <translation>Kamera 2</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="510"/>
        <source>Camera 3</source>
        <translation>Kamera 3</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="511"/>
        <source>Camera 4</source>
        <translation>Kamera 4</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="513"/>
        <source>Automatically open preview window with scale window</source>
        <translation>Automatycznie otwieraj okno podglądu z oknem wagi</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="514"/>
        <source>Restart cameras after weighing</source>
        <translation>Restartuj kamery po ważeniu</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="515"/>
        <source>Interval [min]</source>
        <translation>Interwał [min]</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="517"/>
        <source>Save the picture during weighing</source>
        <translation>Zapisuj zdjęcie podczas ważenia</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="518"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="599"/>
        <source>Database</source>
        <translation>Baza danych</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="520"/>
        <source>Folder on disk</source>
        <translation>Folder na dysku</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="529"/>
        <source>Path to folder with pictures</source>
        <translation>Ścieżka do folderu ze zdjęciami</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="541"/>
        <source>Export data after weighing to file</source>
        <translation>Eksport danych po ważeniu do pliku</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="543"/>
        <source>Export to a separate file (CSV)</source>
        <translation>Eksport do osobnego pliku (CSV)</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="544"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="554"/>
        <source>File name</source>
        <translation>Nazwa pliku</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="546"/>
        <source>Daily export to a file (CSV)</source>
        <translation>Dzienny eksport do pliku (CSV)</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="547"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="572"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="582"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="585"/>
        <source>Path to a file folder</source>
        <translation>Ścieżka do folderu plików</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="548"/>
        <source>Export to one file (CSV, TXT)</source>
        <translation>Eksport do jednego pliku (CSV, TXT)</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="550"/>
        <source>Clear file before saving (saving only the last weighing)</source>
        <translation>Czyść plik przed zapisem (zapis tylko ostatniego ważenia)</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="552"/>
        <source>Choose file</source>
        <translation>Wybierz plik</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="553"/>
        <source>Export to an open Excel file</source>
        <translation>Eksport do otwartego pliku Excel</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="556"/>
        <source>The export writes this .xlsx file; an open workbook does not see the new rows until it is opened again.</source>
        <translation>Eksport zapisuje ten plik .xlsx; otwarty skoroszyt nie widzi nowych wierszy, dopóki nie zostanie ponownie otwarty.</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="558"/>
        <source>Export with headers</source>
        <translation>Eksport z nagłówkami</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="559"/>
        <source>Handling deleted weighings</source>
        <translation>Obsługa usuniętych ważeń</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="560"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="561"/>
        <source>Date format</source>
        <translation>Format daty</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="562"/>
        <source>TEST</source>
        <translation>TEST</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="566"/>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="570"/>
        <source>Export of the receipt after weighing to PDF</source>
        <translation>Eksport kwitu po ważeniu do PDF</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="574"/>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="578"/>
        <source>Printout on printer</source>
        <translation>Wydruk na drukarce</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="580"/>
        <source>Export to PDF file</source>
        <translation>Eksport do pliku PDF</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="583"/>
        <source>Export to CSV file</source>
        <translation>Eksport do pliku CSV</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="591"/>
        <source>Export data after weighing MSSQL</source>
        <translation>Eksport danych po ważeniu do MSSQL</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="593"/>
        <source>Driver</source>
        <translation>Sterownik</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="598"/>
        <source>Server</source>
        <translation>Serwer</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="600"/>
        <source>Table</source>
        <translation>Tabela</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="601"/>
        <source>Log in</source>
        <translation>Logowanie</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="602"/>
        <source>Windows Authentication</source>
        <translation>Uwierzytelnianie Windows</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="602"/>
        <source>User/Password</source>
        <translation>Użytkownik/Hasło</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="603"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="641"/>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="604"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="642"/>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="606"/>
        <source>Copy from scale 1</source>
        <translation>Kopiuj z wagi 1</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="608"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="646"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="661"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="679"/>
        <source>Test connection</source>
        <translation>Testuj połączenie</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="617"/>
        <source>Data export after weighing to the printer</source>
        <translation>Eksport danych po ważeniu do drukarki</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="623"/>
        <source>Script</source>
        <translation>Skrypt</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="625"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="660"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="678"/>
        <source>Saving log files</source>
        <translation>Zapis plików logów</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="627"/>
        <source>Printer</source>
        <translation>Drukarka</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="638"/>
        <source>Data import from the FTP server</source>
        <translation>Import danych z serwera FTP</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="640"/>
        <source>Host (:port)</source>
        <translation>Host (:port)</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="644"/>
        <source>Directory</source>
        <translation>Katalog</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="645"/>
        <source>Interval [s]</source>
        <translation>Interwał [s]</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="656"/>
        <source>Data import from PLC</source>
        <translation>Import danych ze sterownika PLC</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="658"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="676"/>
        <source>Host/IP</source>
        <translation>Host/IP</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="672"/>
        <source>Camera %1</source>
        <translation>Kamera %1</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="680"/>
        <source>Configuration</source>
        <translation>Konfiguracja</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="694"/>
        <source>Intervals</source>
        <translation>Interwały</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="695"/>
        <source>Timer SEND [ms]</source>
        <translation>Timer SEND [ms]</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="696"/>
        <source>Timer TIMEOUT [ms]</source>
        <translation>Timer TIMEOUT [ms]</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="697"/>
        <source>Show value from [ ]</source>
        <translation>Pokaż wartość z [ ]</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="698"/>
        <source>ZQ/XH Weighing</source>
        <translation>Ważenie ZQ/XH</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="700"/>
        <source>Information about the printout from the scale</source>
        <translation>Informacja o wydruku z wagi</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="701"/>
        <source>PC OK [ms]</source>
        <translation>PC OK [ms]</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="702"/>
        <source>Interval [ms]</source>
        <translation>Interwał [ms]</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="703"/>
        <source>Use status from indicator</source>
        <translation>Używaj statusu z miernika</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="704"/>
        <source>Photo DATA 01</source>
        <translation>Zdjęcie DATA 01</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="705"/>
        <source>Photo DATA 02</source>
        <translation>Zdjęcie DATA 02</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="706"/>
        <source>Other</source>
        <translation>Inne</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="708"/>
        <source>Log additional information to the file</source>
        <translation>Zapisuj dodatkowe informacje do pliku</translation>
    </message>
</context>
<context>
    <name>TFormScaleCamConf</name>
    <message>
        <location filename="../station/frmScaleCamConf.cpp" line="39"/>
        <location filename="../station/frmScaleCamConf.cpp" line="45"/>
        <source>Configuration</source>
        <translation>Konfiguracja</translation>
    </message>
    <message>
        <location filename="../station/frmScaleCamConf.cpp" line="54"/>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <location filename="../station/frmScaleCamConf.cpp" line="55"/>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <location filename="../station/frmScaleCamConf.cpp" line="56"/>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <location filename="../station/frmScaleCamConf.cpp" line="57"/>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <location filename="../station/frmScaleCamConf.cpp" line="60"/>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>TcpConnectionProbe</name>
    <message>
        <location filename="../station/uTcpConnectionProbe.cpp" line="29"/>
        <source>No answer within the time limit</source>
        <translation>Brak odpowiedzi w wyznaczonym czasie</translation>
    </message>
    <message>
        <location filename="../station/uTcpConnectionProbe.cpp" line="33"/>
        <source>No address or port given</source>
        <translation>Nie podano adresu lub portu</translation>
    </message>
    <message>
        <location filename="../station/uModuleConnectionTest.cpp" line="66"/>
        <source>The connection could not be opened</source>
        <translation>Nie udało się nawiązać połączenia</translation>
    </message>
</context>
<context>
    <name>TFormSeries</name>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Add series</source>
        <translation>Dodaj serię</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <source>Create date</source>
        <translation>Data utworzenia</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Delete series</source>
        <translation>Usuń serię</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Usunięty</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>List a series of measurements</source>
        <translation>Lista serii pomiarów</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Zmodyfikowany</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Podgląd</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Refresh series list</source>
        <translation>Odśwież listę serii</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save series</source>
        <translation>Zapisz serie</translation>
    </message>
    <message>
        <source>Series ID</source>
        <translation>Identyfikator serii</translation>
    </message>
    <message>
        <source>Series preview</source>
        <translation>Podgląd serii</translation>
    </message>
</context>
<context>
    <name>TFormWeightingSeries</name>
    <message>
        <source>Bitmap (*.bmp)</source>
        <translation>Bitmapa (*.bmp)</translation>
    </message>
    <message>
        <source>CSV file (*.csv)</source>
        <translation>Plik csv (*.csv)</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Wykresy</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <source>Excel file (*.xls)</source>
        <translation>Plik Excel (*.xls)</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Dopasuj</translation>
    </message>
    <message>
        <source>Grouping</source>
        <translation>Grupowanie</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Refresh list</source>
        <translation>Odśwież listę</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>Zapisz wykres</translation>
    </message>
    <message>
        <source>Save chart...</source>
        <translation>Zapisz wykres...</translation>
    </message>
    <message>
        <source>Save list</source>
        <translation>Zapisz listę</translation>
    </message>
    <message>
        <source>Save weighings list to file</source>
        <translation>Zapisz listę ważeń do pliku</translation>
    </message>
    <message>
        <source>Save weighings list...</source>
        <translation>Zapisz listę ważeń...</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Seria</translation>
    </message>
    <message>
        <source>Series of measurement</source>
        <translation>Seria pomiarów</translation>
    </message>
    <message>
        <source>Text file (*.txt)</source>
        <translation>Plik tekstowy (*.txt)</translation>
    </message>
    <message>
        <source>The chart could not be written to %1.</source>
        <translation>Nie można zapisać wykresu do pliku %1.</translation>
    </message>
    <message>
        <source>Weighing type</source>
        <translation>Typ ważenia</translation>
    </message>
    <message>
        <source>Weighings</source>
        <translation>Ważenia</translation>
    </message>
    <message>
        <source>X axis</source>
        <translation>Oś X</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Powiększ</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Pomniejsz</translation>
    </message>
</context>
<context>
    <name>TManagerCustomScale</name>
    <message>
        <source>Weighing receipt not printed</source>
        <translation>Kwit ważenia nie został wydrukowany</translation>
    </message>
</context>
<context>
    <name>TManagerReceipt</name>
    <message>
        <source>The series weighings cannot be read.</source>
        <translation>Nie można odczytać ważeń serii.</translation>
    </message>
    <message>
        <source>The weighing receipt cannot be printed: %1</source>
        <translation>Nie można wydrukować kwitu ważenia: %1</translation>
    </message>
    <message>
        <source>The weighing receipt cannot be printed: the weighing's scale %1 is not configured.</source>
        <translation>Nie można wydrukować kwitu ważenia: waga %1 tego ważenia nie jest skonfigurowana.</translation>
    </message>
    <message>
        <source>The series receipt cannot be printed: series are not available.</source>
        <translation>Nie można wydrukować kwitu serii: serie nie są dostępne.</translation>
    </message>
    <message>
        <source>The series receipt cannot be printed: %1</source>
        <translation>Nie można wydrukować kwitu serii: %1</translation>
    </message>
    <message>
        <source>There is no weighing receipt to print.</source>
        <translation>Brak kwitu ważenia do wydruku.</translation>
    </message>
    <message>
        <source>The receipt template %1 does not exist.</source>
        <translation>Szablon kwitu %1 nie istnieje.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Nie można utworzyć folderu %1.</translation>
    </message>
    <message>
        <source>The counting receipt cannot be printed: the scale %1 is not configured.</source>
        <translation>Nie można wydrukować kwitu liczenia: waga %1 nie jest skonfigurowana.</translation>
    </message>
</context>
<context>
    <name>TServiceReceipt</name>
    <message>
        <source>No database connection</source>
        <translation>Brak połączenia z bazą danych</translation>
    </message>
    <message>
        <source>There is no weighing with ID %1.</source>
        <translation>Nie ma ważenia o ID %1.</translation>
    </message>
</context>
<context>
    <name>TWeightingListNotepadPage</name>
    <message>
        <location filename="../weighings/frmWeightingListNotepad.cpp"/>
        <source>Text file</source>
        <translation>Plik tekstowy</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListNotepad.cpp"/>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListNotepad.cpp"/>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListNotepad.cpp"/>
        <source>Load from file</source>
        <translation>Wczytaj z pliku</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListNotepad.cpp"/>
        <source>Save to file</source>
        <translation>Zapisz do pliku</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListNotepad.cpp"/>
        <source>Scale</source>
        <translation>Waga</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListNotepad.cpp"/>
        <source>Load</source>
        <translation>Wczytaj</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListNotepad.cpp"/>
        <source>The notepad was not saved.</source>
        <translation>Nie zapisano notatnika.</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListNotepad.cpp"/>
        <source>The file %1 could not be read: %2</source>
        <translation>Nie udało się odczytać pliku %1: %2</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListNotepad.cpp"/>
        <source>The file holds %1 characters; the notepad keeps the first %2.</source>
        <translation>Plik zawiera %1 znaków; notatnik zachowuje pierwsze %2.</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListNotepad.cpp"/>
        <source>The file %1 could not be written: %2</source>
        <translation>Nie udało się zapisać pliku %1: %2</translation>
    </message>
</context>
<context>
    <name>TWeightingListChartBar</name>
    <message>
        <location filename="../weighings/frmWeightingListChart.cpp"/>
        <source>Chart</source>
        <translation>Wykres</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListChart.cpp"/>
        <source>Zoom in</source>
        <translation>Powiększ</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListChart.cpp"/>
        <source>Zoom out</source>
        <translation>Pomniejsz</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListChart.cpp"/>
        <source>Zoom fit</source>
        <translation>Dopasuj</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListChart.cpp"/>
        <source>Save chart as picture</source>
        <translation>Zapisz wykres jako obraz</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListChart.cpp"/>
        <source>Scale</source>
        <translation>Waga</translation>
    </message>
</context>
<context>
    <name>TWeightingListChartPage</name>
    <message>
        <location filename="../weighings/frmWeightingListChart.cpp"/>
        <source>Net - points</source>
        <translation>Netto - punkty</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListChart.cpp"/>
        <source>Net - line</source>
        <translation>Netto - linia</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListChart.cpp"/>
        <source>Gross - points</source>
        <translation>Brutto - punkty</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListChart.cpp"/>
        <source>Gross - line</source>
        <translation>Brutto - linia</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListChart.cpp"/>
        <source>Deleted weighings</source>
        <translation>Usunięte ważenia</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListChart.cpp"/>
        <source>The chart could not be saved to %1.</source>
        <translation>Nie udało się zapisać wykresu do %1.</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListChart.cpp"/>
        <source>Save chart...</source>
        <translation>Zapisz wykres...</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListChart.cpp"/>
        <source>Bitmap</source>
        <translation>Bitmapa</translation>
    </message>
</context>
<context>
    <name>TWeightingListPhotosPage</name>
    <message>
        <location filename="../weighings/frmWeightingListPhotos.cpp"/>
        <source>Weighing number</source>
        <translation>Numer ważenia</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListPhotos.cpp"/>
        <source>No picture</source>
        <translation>Brak zdjęcia</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListPhotos.cpp"/>
        <source>Card width</source>
        <translation>Szerokość karty</translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListPhotos.cpp"/>
        <source>Picture height</source>
        <translation>Wysokość zdjęcia</translation>
    </message>
</context>
<context>
    <name>TWeightingListDetailsPage</name>
    <message>
        <location filename="../reports/frmWeightingListSidePages.cpp"/>
        <source>Details</source>
        <translation>Szczegóły</translation>
    </message>
</context>
<context>
    <name>TWeightingListStatisticsPage</name>
    <message>
        <location filename="../reports/frmWeightingListSidePages.cpp"/>
        <source>Statistics</source>
        <translation>Statystyka</translation>
    </message>
    <message>
        <location filename="../reports/frmWeightingListSidePages.cpp"/>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <location filename="../reports/frmWeightingListSidePages.cpp"/>
        <source>Statistics report</source>
        <translation>Raport statystyki</translation>
    </message>
    <message>
        <location filename="../reports/frmWeightingListSidePages.cpp"/>
        <source>Weighings report with statistics</source>
        <translation>Raport ważeń ze statystyką</translation>
    </message>
</context>
<context>
    <name>TScaleWeighingTypesTab</name>
    <message>
        <source>The weighing types the scale window offers; the default one is chosen when the window opens.</source>
        <translation>Typy ważeń, które oferuje okno wagi; domyślny jest wybierany po otwarciu okna.</translation>
    </message>
    <message>
        <source>Weighing type</source>
        <translation>Typ ważenia</translation>
    </message>
    <message>
        <source>Offered</source>
        <translation>Oferowany</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Domyślny</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Zastosuj</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Tak</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nie</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
</context>
<context>
    <name>TEmailHelper</name>
    <message>
        <source>A login to the SMTP server without TLS is refused: choose TLS or authentication &quot;None&quot;.</source>
        <translation>Logowanie do serwera SMTP bez TLS jest zablokowane: wybierz TLS albo uwierzytelnianie &quot;None&quot;.</translation>
    </message>
    <message>
        <source>No recipient address.</source>
        <translation>Brak adresu odbiorcy.</translation>
    </message>
    <message>
        <source>The SMTP server address or port is not valid.</source>
        <translation>Nieprawidłowy adres lub port serwera SMTP.</translation>
    </message>
    <message>
        <source>The e-mail address is not valid: %1</source>
        <translation>Nieprawidłowy adres e-mail: %1</translation>
    </message>
</context>
<context>
    <name>TReportEmails</name>
    <message>
        <source>Report e-mails are being sent. Try again when that is done.</source>
        <translation>Raporty e-mail są właśnie wysyłane. Spróbuj ponownie, gdy wysyłanie się zakończy.</translation>
    </message>
    <message>
        <source>The report could not be made.</source>
        <translation>Nie udało się przygotować raportu.</translation>
    </message>
    <message>
        <source>The weighings of the series could not be read.</source>
        <translation>Nie udało się odczytać ważeń serii.</translation>
    </message>
    <message>
        <source>No folder for the report file: %1</source>
        <translation>Brak folderu na plik raportu: %1</translation>
    </message>
</context>
<context>
    <name>TServiceAlert</name>
    <message>
        <source>The end of the time window must not lie before its start.</source>
        <translation>Koniec okna czasowego nie może być wcześniej niż jego początek.</translation>
    </message>
</context>
<context>
    <name>TDataSourceSendToInd</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Zmodyfikowany</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
</context>
<context>
    <name>TDataSourceSendElemToInd</name>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numer</translation>
    </message>
    <message>
        <source>Custom name</source>
        <translation>Nazwa w urządzeniu</translation>
    </message>
</context>
<context>
    <name>TDataSourceSendScaleToInd</name>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Scale name</source>
        <translation>Nazwa wagi</translation>
    </message>
    <message>
        <source>Line nr.</source>
        <translation>Nr linii</translation>
    </message>
</context>
<context>
    <name>TDataSourceSendGroupToInd</name>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Line nr.</source>
        <translation>Nr linii</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Usunięty</translation>
    </message>
</context>
<context>
    <name>TFormSendElemToInd</name>
    <message>
        <source>Records configuration</source>
        <translation>Konfiguracja elementów</translation>
    </message>
    <message>
        <source>Managing of data sent to indicator</source>
        <translation>Zarządzaj danymi wysyłanymi do miernika wagowego</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Wyślij</translation>
    </message>
    <message>
        <source>Send (server)</source>
        <translation>Wyślij (serwer)</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Numbering</source>
        <translation>Numerowanie</translation>
    </message>
    <message>
        <source>Add a group</source>
        <translation>Dodaj grupę</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>Usuń grupę</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Wybierz</translation>
    </message>
    <message>
        <source>Table no.</source>
        <translation>Nr tabeli</translation>
    </message>
    <message>
        <source>Max. records</source>
        <translation>Maks. ilość</translation>
    </message>
    <message>
        <source>Check all</source>
        <translation>Zaznacz</translation>
    </message>
    <message>
        <source>Copy name</source>
        <translation>Kopiuj nazwę</translation>
    </message>
    <message>
        <source>Clear name</source>
        <translation>Wyczyść nazwę</translation>
    </message>
</context>
<context>
    <name>TDataSourcePackChannelsTrans</name>
    <message>
        <location filename="../station/cDataSourcePackChannelsTrans.cpp" line="64"/>
        <source>-0-</source>
        <translation>-0-</translation>
    </message>
    <message>
        <location filename="../station/cDataSourcePackChannelsTrans.cpp" line="66"/>
        <source>-T-</source>
        <translation>-T-</translation>
    </message>
    <message>
        <location filename="../station/cDataSourcePackChannelsTrans.cpp" line="121"/>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <location filename="../station/cDataSourcePackChannelsTrans.cpp" line="126"/>
        <source>Channel %1</source>
        <translation>Kanał %1</translation>
    </message>
    <message>
        <location filename="../station/cDataSourcePackChannelsTrans.cpp" line="128"/>
        <source>Sum</source>
        <translation>Suma</translation>
    </message>
</context>
</TS>
