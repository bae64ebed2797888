<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>TFormMainReportDesignerTKV</name>
    <message>
        <source>Application</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Close program</source>
        <translation>Zamknij program</translation>
    </message>
    <message>
        <source>Select language</source>
        <translation>Wybierz język</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Raport</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nazwa pliku</translation>
    </message>
    <message>
        <source>Edit selected report</source>
        <translation>Edytuj wybrany raport</translation>
    </message>
    <message>
        <source>Edit custom report</source>
        <translation>Edytuj dowolny plik</translation>
    </message>
    <message>
        <source>Select report file...</source>
        <translation>Wybierz plik raportu...</translation>
    </message>
    <message>
        <source>Report templates (*%1)</source>
        <translation>Szablony raportów (*%1)</translation>
    </message>
</context>
<context>
    <name>TReportsXml</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>Nie można odczytać pliku %1: %2</translation>
    </message>
    <message>
        <source>%1 is damaged (line %2, column %3): %4</source>
        <translation>Plik %1 jest uszkodzony (wiersz %2, kolumna %3): %4</translation>
    </message>
    <message>
        <source>%1 has no language to change.</source>
        <translation>Plik %1 nie zawiera języka do zmiany.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>Nie można zapisać pliku %1: %2</translation>
    </message>
</context>
</TS>
