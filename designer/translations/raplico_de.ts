<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TFormMainReportDesignerTKV</name>
    <message>
        <source>Application</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Close program</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Select language</source>
        <translation>Sprache wählen</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Druckvorlage</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateinamen</translation>
    </message>
    <message>
        <source>Edit selected report</source>
        <translation>Ausgewählte Druckvorlage bearbeiten</translation>
    </message>
    <message>
        <source>Edit custom report</source>
        <translation>Beliebige Datei bearbeiten</translation>
    </message>
    <message>
        <source>Select report file...</source>
        <translation>Druckvorlage wählen...</translation>
    </message>
    <message>
        <source>Report templates (*%1)</source>
        <translation>Druckvorlagen (*%1)</translation>
    </message>
</context>
<context>
    <name>TReportsXml</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is damaged (line %2, column %3): %4</source>
        <translation>%1 ist beschädigt (Zeile %2, Spalte %3): %4</translation>
    </message>
    <message>
        <source>%1 has no language to change.</source>
        <translation>%1 enthält keine Sprache zum Ändern.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
</TS>
