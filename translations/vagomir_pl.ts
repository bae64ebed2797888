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
</TS>
