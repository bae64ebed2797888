<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>TBaseControlBind</name>
    <message>
        <location filename="../core/uBaseControlBind.cpp" line="348"/>
        <source>The value &quot;%1&quot; is not valid for %2.</source>
        <translation>Wartość &quot;%1&quot; jest nieprawidłowa dla %2.</translation>
    </message>
</context>
<context>
    <name>TFormAppMessages</name>
    <message>
        <location filename="../core/frmAppMessages.cpp" line="123"/>
        <source>Yes</source>
        <translation>Tak</translation>
    </message>
    <message>
        <location filename="../core/frmAppMessages.cpp" line="124"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../core/frmAppMessages.cpp" line="125"/>
        <source>No</source>
        <translation>Nie</translation>
    </message>
</context>
<context>
    <name>TFormInputCmb</name>
    <message>
        <location filename="../core/frmInputCmb.cpp" line="72"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/frmInputCmb.cpp" line="73"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>TFormInputText</name>
    <message>
        <location filename="../core/frmInputText.cpp" line="93"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/frmInputText.cpp" line="94"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>TFormProgress</name>
    <message>
        <location filename="../core/frmProgress.cpp" line="112"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <location filename="../core/frmProgress.cpp" line="117"/>
        <source>PLEASE WAIT . . .</source>
        <translation>PROSZĘ CZEKAĆ . . .</translation>
    </message>
</context>
<context>
    <name>TFormSearcher</name>
    <message>
        <location filename="../masterdata/frmSearcher.cpp"/>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <location filename="../masterdata/frmSearcher.cpp"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../masterdata/frmSearcher.cpp"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>TFormAttributeComboBox</name>
    <message>
        <location filename="../masterdata/frameAttributeComboBox.cpp"/>
        <source>Show dictionary element</source>
        <translation>Pokaż element słownika</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeComboBox.cpp"/>
        <source>Show element</source>
        <translation>Pokaż element</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeComboBox.cpp"/>
        <source>Add element</source>
        <translation>Dodaj element</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeComboBox.cpp"/>
        <source>Add dictionary element</source>
        <translation>Dodaj element słownika</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeComboBox.cpp"/>
        <source>Search…</source>
        <translation>Szukaj…</translation>
    </message>
</context>
<context>
    <name>TFormAttributeWeight</name>
    <message>
        <location filename="../weighings/frameAttributeWeight.cpp"/>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeWeight.cpp"/>
        <source>Tare</source>
        <translation>Tara</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeWeight.cpp"/>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeWeight.cpp"/>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
</context>
<context>
    <name>TFormAttributeDoubleWgt</name>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp"/>
        <source>Weighing ID/Box ID</source>
        <translation>ID ważenia/ID skrzyni</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp"/>
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp"/>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp"/>
        <source>Search</source>
        <translation>Szukaj</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp"/>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp"/>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp"/>
        <source>Single</source>
        <translation>Pojedyncze</translation>
    </message>
</context>
<context>
    <name>TFormAttributeSeriesID</name>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp"/>
        <source>Series ID of weighing</source>
        <translation>Seria ważenia</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp"/>
        <source>New</source>
        <translation>Nowa</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp"/>
        <source>New series</source>
        <translation>Nowa seria</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp"/>
        <source>End</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp"/>
        <source>Finish</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp"/>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
</context>
<context>
    <name>TFormAttributeMain</name>
    <message>
        <location filename="../masterdata/frameAttributeMain.cpp"/>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeMain.cpp"/>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeMain.cpp"/>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
</context>
<context>
    <name>TFormAttributeRichEdit</name>
    <message>
        <location filename="../masterdata/frameAttributeRichEdit.cpp"/>
        <source>Align left</source>
        <translation>Wyrównaj do lewej</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeRichEdit.cpp"/>
        <source>Centre</source>
        <translation>Wyśrodkuj</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeRichEdit.cpp"/>
        <source>Raised</source>
        <translation>Indeks górny</translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeRichEdit.cpp"/>
        <source>Lowered</source>
        <translation>Indeks dolny</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>MEASUREMENT STABLE</source>
        <translation>POMIAR STABILNY</translation>
    </message>
    <message>
        <source>GROSS</source>
        <translation>BRUTTO</translation>
    </message>
    <message>
        <source>NO CONNETION WITH WEIGHT METER</source>
        <translation>BRAK POŁĄCZENIA Z MIERNIKIEM WAGOWYM</translation>
    </message>
    <message>
        <source>WEIGHING MODE</source>
        <translation>TRYB WAŻENIA</translation>
    </message>
    <message>
        <source>COUNTING MODE</source>
        <translation>TRYB LICZENIA</translation>
    </message>
    <message>
        <source>PREVIEW</source>
        <translation>PODGLĄD</translation>
    </message>
    <message>
        <source>Net:</source>
        <translation>Netto:</translation>
    </message>
    <message>
        <source>DO WEIGHING (Ctrl+Space)</source>
        <translation>WYKONAJ WAŻENIE (Ctrl+Spacja)</translation>
    </message>
    <message>
        <source>Do the weighing</source>
        <translation>Wykonaj ważenie</translation>
    </message>
    <message>
        <source>Tare</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Zero</translation>
    </message>
    <message>
        <source>Pieces for calibration:</source>
        <translation>Sztuk do kalibracji:</translation>
    </message>
</context>
<context>
    <name>TFormScale</name>
    <message>
        <source>Scale</source>
        <translation>Waga</translation>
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
    <name>TFormLogin</name>
    <message>
        <location filename="../core/frmLogin.cpp" line="131"/>
        <source>Vagomir login...</source>
        <translation>Logowanie do Vagomir...</translation>
    </message>
    <message>
        <location filename="../core/frmLogin.cpp" line="132"/>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <location filename="../core/frmLogin.cpp" line="133"/>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <location filename="../core/frmLogin.cpp" line="134"/>
        <source>Autologin</source>
        <translation>Automatyczne logowanie</translation>
    </message>
    <message>
        <location filename="../core/frmLogin.cpp" line="135"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../core/frmLogin.cpp" line="136"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>TFormMainVagomir</name>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="115"/>
        <source>Scales</source>
        <translation>Wagi</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="116"/>
        <source>Tables</source>
        <translation>Tabele</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="116"/>
        <source>Weighings</source>
        <translation>Ważenia</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="117"/>
        <source>Elements</source>
        <translation>Elementy</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="118"/>
        <source>Reports</source>
        <translation>Raporty</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="118"/>
        <source>Report</source>
        <translation>Raport</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="119"/>
        <source>Defined reports</source>
        <translation>Zdefiniowane raporty</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="120"/>
        <source>Managing</source>
        <translation>Zarządzanie</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="120"/>
        <source>Administration</source>
        <translation>Administracja</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="121"/>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="122"/>
        <source>Windows</source>
        <translation>Okna</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="122"/>
        <source>MDI Windows</source>
        <translation>Okna MDI</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="123"/>
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="127"/>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="128"/>
        <source>Dictionaries</source>
        <translation>Słowniki</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="129"/>
        <source>Access rights</source>
        <translation>Uprawnienia</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="130"/>
        <source>Elements types</source>
        <translation>Typy elementów</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="132"/>
        <source>Weighings types</source>
        <translation>Typy ważeń</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="134"/>
        <source>Series of measurement</source>
        <translation>Serie pomiarowe</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="135"/>
        <source>Terminal list</source>
        <translation>Lista terminali</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="137"/>
        <source>Data sets</source>
        <translation>Zbiory danych</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="139"/>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="140"/>
        <source>Alerts</source>
        <translation>Alerty</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="141"/>
        <source>Element -&gt; Scale</source>
        <translation>Element -&gt; Waga</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="142"/>
        <source>Live view</source>
        <translation>Podgląd na żywo</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="143"/>
        <source>All elements</source>
        <translation>Wszystkie elementy</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="144"/>
        <source>Weighings list</source>
        <translation>Lista ważeń</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="147"/>
        <source>Report wizard</source>
        <translation>Kreator raportów</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="148"/>
        <source>Templates</source>
        <translation>Szablony</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="149"/>
        <source>Events</source>
        <translation>Zdarzenia</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="151"/>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="152"/>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="153"/>
        <source>DO WEIGHING</source>
        <translation>WAŻ</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="154"/>
        <source>Close all</source>
        <translation>Zamknij wszystkie</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="155"/>
        <source>Horizontal</source>
        <translation>Poziomo</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="157"/>
        <source>Vertical</source>
        <translation>Pionowo</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="159"/>
        <source>Cascade</source>
        <translation>Kaskadowo</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="160"/>
        <source>Maximalize</source>
        <translation>Maksymalizuj</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="161"/>
        <source>Minimalize</source>
        <translation>Minimalizuj</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="162"/>
        <source>Blue</source>
        <translation>Niebieski</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="163"/>
        <source>Black</source>
        <translation>Czarny</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="164"/>
        <source>Silver</source>
        <translation>Srebrny</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="165"/>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="166"/>
        <source>User&apos;s guide</source>
        <translation>Instrukcja obsługi</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="167"/>
        <source>Support (TeamViewer)</source>
        <translation>Pomoc zdalna (TeamViewer)</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="168"/>
        <source>Close program</source>
        <translation>Zamknij program</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="176"/>
        <source> (not available in this installation)</source>
        <translation> (niedostępne w tej instalacji)</translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="444"/>
        <source>Close</source>
        <translation>Zamknij</translation>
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
    <name>TLocalAdministrator</name>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>No database connection. Password of the local administrator:</source>
        <translation>Brak połączenia z bazą danych. Hasło lokalnego administratora:</translation>
    </message>
</context>
</TS>
