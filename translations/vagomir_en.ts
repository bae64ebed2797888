<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>TBaseControlBind</name>
    <message>
        <location filename="../core/uBaseControlBind.cpp" line="348"/>
        <source>The value &quot;%1&quot; is not valid for %2.</source>
        <translation>The value &quot;%1&quot; is not valid for %2.</translation>
    </message>
</context>
<context>
    <name>TFormAppMessages</name>
    <message>
        <location filename="../core/frmAppMessages.cpp" line="123"/>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location filename="../core/frmAppMessages.cpp" line="124"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../core/frmAppMessages.cpp" line="125"/>
        <source>No</source>
        <translation>No</translation>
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
        <translation>Cancel</translation>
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
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TFormProgress</name>
    <message>
        <location filename="../core/frmProgress.cpp" line="112"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../core/frmProgress.cpp" line="117"/>
        <source>PLEASE WAIT . . .</source>
        <translation>PLEASE WAIT . . .</translation>
    </message>
</context>
</TS>
