<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>TFormMainReportDesignerTKV</name>
    <message>
        <source>Application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Close program</source>
        <translation>Close program</translation>
    </message>
    <message>
        <source>Select language</source>
        <translation>Select language</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Filename</translation>
    </message>
    <message>
        <source>Edit selected report</source>
        <translation>Edit selected report</translation>
    </message>
    <message>
        <source>Edit custom report</source>
        <translation>Edit custom report</translation>
    </message>
    <message>
        <source>Select report file...</source>
        <translation>Select report file...</translation>
    </message>
    <message>
        <source>Report templates (*%1)</source>
        <translation>Report templates (*%1)</translation>
    </message>
</context>
<context>
    <name>TReportsXml</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 is damaged (line %2, column %3): %4</source>
        <translation>%1 is damaged (line %2, column %3): %4</translation>
    </message>
    <message>
        <source>%1 has no language to change.</source>
        <translation>%1 has no language to change.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 cannot be written: %2</translation>
    </message>
</context>
</TS>
