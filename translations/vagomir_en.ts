<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>QMdiSubWindow</name>
    <message>
        <location filename="../station/frmScale.cpp" line="335"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="42"/>
        <source>MEASUREMENT STABLE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="44"/>
        <source>GROSS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="45"/>
        <source>NO CONNETION WITH WEIGHT METER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="102"/>
        <source>WEIGHING MODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="127"/>
        <source>Net:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="191"/>
        <source>DO WEIGHING (Ctrl+Space)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="193"/>
        <source>Do the weighing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="198"/>
        <source>Tare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="203"/>
        <source>Zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="250"/>
        <source>COUNTING MODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="272"/>
        <source>Pieces for calibration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmScaleLayout.cpp" line="285"/>
        <source>PREVIEW</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TBaseControlBind</name>
    <message>
        <location filename="../core/uBaseControlBind.cpp" line="351"/>
        <source>The value &quot;%1&quot; is not valid for %2.</source>
        <translation>The value &quot;%1&quot; is not valid for %2.</translation>
    </message>
</context>
<context>
    <name>TDataSourceAccessGroups</name>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="39"/>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="40"/>
        <source>Group name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="41"/>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="42"/>
        <source>Deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="43"/>
        <source>Author</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDataSourceAccessTypes</name>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="234"/>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="235"/>
        <source>Access name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="236"/>
        <source>Access type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="237"/>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDataSourceCardUsers</name>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="169"/>
        <source>Card user ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="170"/>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="171"/>
        <source>Firstname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="172"/>
        <source>Lastname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="173"/>
        <source>Card number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="174"/>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="175"/>
        <source>Dictionary item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="176"/>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDataSourceSimpleUsers</name>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="216"/>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="217"/>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="218"/>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDataSourceUsers</name>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="34"/>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="35"/>
        <source>Firstname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="36"/>
        <source>Lastname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="37"/>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="38"/>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="39"/>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="40"/>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="41"/>
        <source>Deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceUsers.cpp" line="42"/>
        <source>Author</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDataSourceUsersGroups</name>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="149"/>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="150"/>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="151"/>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cDataSourceAccess.cpp" line="152"/>
        <source>Deleted</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDataSourceWeightingListView</name>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="59"/>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="67"/>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="60"/>
        <source>Weighing number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="62"/>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="63"/>
        <source>Operator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="64"/>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="65"/>
        <source>Weighing type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="69"/>
        <source>Gross</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="70"/>
        <source>Tare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="71"/>
        <source>Net</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="72"/>
        <source>Alibi nbr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="73"/>
        <source>Alibi 2 nbr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="74"/>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="78"/>
        <source>Series</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="80"/>
        <source>Active series</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="82"/>
        <source>Date 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="83"/>
        <source>Date 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="84"/>
        <source>Weighing 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="85"/>
        <source>Weighing 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="89"/>
        <source>ERP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="92"/>
        <source>Weighing kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListGrid.cpp" line="94"/>
        <source>Deleted</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TEmbeddedFirebird</name>
    <message>
        <location filename="../core/uEmbeddedFirebird.cpp" line="119"/>
        <source>the lock probe could not start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/uEmbeddedFirebird.cpp" line="130"/>
        <source>the database engine does not hold the file exclusively</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/uEmbeddedFirebird.cpp" line="134"/>
        <source>the file cannot be opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/uEmbeddedFirebird.cpp" line="137"/>
        <source>the lock probe failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/uEmbeddedFirebird.cpp" line="148"/>
        <source>The database %1 was closed again: %2. Another program could open it at the same time and damage it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormAccessRights</name>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="154"/>
        <source>Access rights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="155"/>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="156"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="157"/>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="158"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="159"/>
        <source>Add user to group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="160"/>
        <source>Delete user from group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="161"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmAccessRights.cpp" line="162"/>
        <source>Members of the group</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormAppClosing</name>
    <message>
        <location filename="../core/frmSplashScreen.cpp" line="76"/>
        <source>Closing application...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormAppMessages</name>
    <message>
        <location filename="../core/frmAppMessages.cpp" line="125"/>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location filename="../core/frmAppMessages.cpp" line="126"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../core/frmAppMessages.cpp" line="127"/>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>TFormAttributeComboBox</name>
    <message>
        <location filename="../masterdata/frameAttributeComboBox.cpp" line="201"/>
        <source>Show dictionary element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeComboBox.cpp" line="202"/>
        <source>Show element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeComboBox.cpp" line="203"/>
        <source>Add element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeComboBox.cpp" line="204"/>
        <source>Add dictionary element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeComboBox.cpp" line="207"/>
        <location filename="../masterdata/frameAttributeComboBox.cpp" line="208"/>
        <source>Search…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormAttributeDoubleWgt</name>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp" line="117"/>
        <source>Weighing ID/Box ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp" line="118"/>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp" line="119"/>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp" line="120"/>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp" line="121"/>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp" line="122"/>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeDoubleWgt.cpp" line="123"/>
        <source>Single</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormAttributeMain</name>
    <message>
        <location filename="../masterdata/frameAttributeMain.cpp" line="21"/>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeMain.cpp" line="22"/>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeMain.cpp" line="28"/>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormAttributeRichEdit</name>
    <message>
        <location filename="../masterdata/frameAttributeRichEdit.cpp" line="61"/>
        <source>Align left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeRichEdit.cpp" line="63"/>
        <source>Centre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeRichEdit.cpp" line="64"/>
        <source>Raised</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../masterdata/frameAttributeRichEdit.cpp" line="66"/>
        <source>Lowered</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormAttributeSeriesID</name>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp" line="89"/>
        <source>Series ID of weighing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp" line="90"/>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp" line="91"/>
        <source>New series</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp" line="92"/>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp" line="93"/>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeSeriesID.cpp" line="94"/>
        <location filename="../weighings/frameAttributeSeriesID.cpp" line="95"/>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormAttributeWeight</name>
    <message>
        <location filename="../weighings/frameAttributeWeight.cpp" line="103"/>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeWeight.cpp" line="104"/>
        <source>Tare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeWeight.cpp" line="105"/>
        <source>Ctrl+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frameAttributeWeight.cpp" line="106"/>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormGridColumns</name>
    <message>
        <location filename="../core/frmGridColumns.cpp" line="15"/>
        <source>Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmGridColumns.cpp" line="19"/>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormInputCmb</name>
    <message>
        <location filename="../core/frmInputCmb.cpp" line="75"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/frmInputCmb.cpp" line="76"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TFormInputText</name>
    <message>
        <location filename="../core/frmInputText.cpp" line="94"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/frmInputText.cpp" line="95"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TFormLogin</name>
    <message>
        <location filename="../core/frmLogin.cpp" line="142"/>
        <source>Vagomir login...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmLogin.cpp" line="143"/>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmLogin.cpp" line="144"/>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmLogin.cpp" line="145"/>
        <source>Autologin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmLogin.cpp" line="146"/>
        <source>Ok</source>
        <translation type="unfinished">Ok</translation>
    </message>
    <message>
        <location filename="../core/frmLogin.cpp" line="147"/>
        <source>Cancel</source>
        <translation type="unfinished">Cancel</translation>
    </message>
</context>
<context>
    <name>TFormMainVagomir</name>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="116"/>
        <source>Scales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="117"/>
        <location filename="../core/frmMainVagomir.cpp" line="118"/>
        <source>Tables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="117"/>
        <source>Weighings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="118"/>
        <source>Elements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="119"/>
        <location filename="../core/frmMainVagomir.cpp" line="120"/>
        <source>Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="119"/>
        <location filename="../core/frmMainVagomir.cpp" line="152"/>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="120"/>
        <source>Defined reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="121"/>
        <location filename="../core/frmMainVagomir.cpp" line="122"/>
        <source>Managing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="121"/>
        <source>Administration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="122"/>
        <location filename="../core/frmMainVagomir.cpp" line="128"/>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="124"/>
        <source>Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="124"/>
        <source>MDI Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="125"/>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="129"/>
        <source>Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="130"/>
        <source>Dictionaries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="131"/>
        <source>Access rights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="132"/>
        <source>Elements types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="134"/>
        <source>Weighings types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="136"/>
        <location filename="../core/frmMainVagomir.cpp" line="147"/>
        <source>Series of measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="137"/>
        <source>Terminal list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="139"/>
        <source>Data sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="141"/>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="142"/>
        <source>Alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="143"/>
        <source>Element -&gt; Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="144"/>
        <source>Live view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="145"/>
        <source>All elements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="146"/>
        <source>Weighings list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="149"/>
        <source>Report wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="150"/>
        <source>Templates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="151"/>
        <source>Events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="153"/>
        <source>Excel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="154"/>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="155"/>
        <source>DO WEIGHING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="156"/>
        <source>Close all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="157"/>
        <source>Horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="159"/>
        <source>Vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="161"/>
        <source>Cascade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="162"/>
        <source>Maximalize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="163"/>
        <source>Minimalize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="164"/>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="165"/>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="166"/>
        <source>Silver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="167"/>
        <location filename="../core/frmMainVagomir.cpp" line="435"/>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="168"/>
        <source>User&apos;s guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="169"/>
        <source>Support (TeamViewer)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="170"/>
        <source>Close program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="178"/>
        <source> (not available in this installation)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmMainVagomir.cpp" line="448"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormManagingAlerts</name>
    <message>
        <source> No weighing </source>
        <translation> No weighing </translation>
    </message>
    <message>
        <source>1. NO WEIGHING</source>
        <translation>1. NO WEIGHING</translation>
    </message>
    <message>
        <source>2. XH ERRORS</source>
        <translation>2. XH ERRORS</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Active notifications</source>
        <translation>Active notifications</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Alert management</source>
        <translation>Alert management</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>Day of week</source>
        <translation>Day of week</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Interval [min]</source>
        <translation>Interval [min]</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>SETTINGS</source>
        <translation>SETTINGS</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>TEST</source>
        <translation>TEST</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>The recipient&apos;s email address</source>
        <translation>The recipient&apos;s email address</translation>
    </message>
    <message>
        <source>Time from</source>
        <translation>Time from</translation>
    </message>
    <message>
        <source>Time to</source>
        <translation>Time to</translation>
    </message>
</context>
<context>
    <name>TFormOneIOSettings</name>
    <message>
        <location filename="../devices/frmOneIOSettings.cpp" line="1"/>
        <source>Active module</source>
        <translation>Active module</translation>
    </message>
    <message>
        <location filename="../devices/frmOneIOSettings.cpp" line="1"/>
        <source>Module no.</source>
        <translation>Module no.</translation>
    </message>
    <message>
        <location filename="../devices/frmOneIOSettings.cpp" line="1"/>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <location filename="../devices/frmOneIOSettings.cpp" line="1"/>
        <source>Port no.</source>
        <translation>Port no.</translation>
    </message>
</context>
<context>
    <name>TFormOneModuleSettings</name>
    <message>
        <location filename="../devices/frmOneModuleSettings.cpp" line="1"/>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>TFormOneReaderSettings</name>
    <message>
        <location filename="../devices/frmOneReaderSettings.cpp" line="1"/>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <location filename="../devices/frmOneReaderSettings.cpp" line="1"/>
        <source>Saving log files</source>
        <translation>Saving log files</translation>
    </message>
    <message>
        <location filename="../devices/frmOneReaderSettings.cpp" line="1"/>
        <source>Reader No.</source>
        <translation>Reader No.</translation>
    </message>
    <message>
        <location filename="../devices/frmOneReaderSettings.cpp" line="1"/>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <location filename="../devices/frmOneReaderSettings.cpp" line="1"/>
        <source>Port no.</source>
        <translation>Port no.</translation>
    </message>
</context>
<context>
    <name>TFormProgress</name>
    <message>
        <location filename="../core/frmProgress.cpp" line="123"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../core/frmProgress.cpp" line="128"/>
        <source>PLEASE WAIT . . .</source>
        <translation>PLEASE WAIT . . .</translation>
    </message>
</context>
<context>
    <name>TFormScale</name>
    <message>
        <location filename="../station/frmScale.cpp" line="86"/>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormSearcher</name>
    <message>
        <location filename="../masterdata/frmSearcher.cpp" line="155"/>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../masterdata/frmSearcher.cpp" line="194"/>
        <source>Ok</source>
        <translation type="unfinished">Ok</translation>
    </message>
    <message>
        <location filename="../masterdata/frmSearcher.cpp" line="195"/>
        <source>Cancel</source>
        <translation type="unfinished">Cancel</translation>
    </message>
</context>
<context>
    <name>TFormSplashScreen</name>
    <message>
        <location filename="../core/frmSplashScreen.cpp" line="52"/>
        <source>Loading application...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormUsers</name>
    <message>
        <location filename="../core/frmUsers.cpp" line="114"/>
        <source>Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmUsers.cpp" line="115"/>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmUsers.cpp" line="116"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmUsers.cpp" line="117"/>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmUsers.cpp" line="118"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/frmUsers.cpp" line="119"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormWeighting</name>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="277"/>
        <source>Actual data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="279"/>
        <source>Pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="281"/>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="282"/>
        <source>Weighing date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="283"/>
        <source>Operator:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="284"/>
        <source>Gross:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="285"/>
        <source>Tare:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="286"/>
        <source>Net:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="287"/>
        <source>Scale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="288"/>
        <source>Weighing type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="292"/>
        <source>Alibi nbr:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="293"/>
        <location filename="../weighings/frmWeighting.cpp" line="294"/>
        <source>SAVE WEIGHING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="556"/>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="556"/>
        <source>Edit date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="556"/>
        <source>Author of change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="556"/>
        <source>Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="557"/>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="594"/>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeighting.cpp" line="596"/>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormWeightingList</name>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="116"/>
        <location filename="../weighings/frmWeightingList.cpp" line="375"/>
        <source>Custom filtering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="117"/>
        <source>%1 (%2: any text, %3: one character)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="353"/>
        <location filename="../weighings/frmWeightingList.cpp" line="354"/>
        <source>Weighing list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="355"/>
        <location filename="../weighings/frmWeightingList.cpp" line="380"/>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="356"/>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="357"/>
        <location filename="../weighings/frmWeightingList.cpp" line="358"/>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="359"/>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="360"/>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="361"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="362"/>
        <source>Edit &quot;Note&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="363"/>
        <source>Weight receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="364"/>
        <source>PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="365"/>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="366"/>
        <source>Report &quot;Total&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="367"/>
        <source>Send to ERP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="368"/>
        <source>Save list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="369"/>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="370"/>
        <location filename="../weighings/frmWeightingList.cpp" line="371"/>
        <location filename="../weighings/frmWeightingList.cpp" line="372"/>
        <location filename="../weighings/frmWeightingList.cpp" line="373"/>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="374"/>
        <source>Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="376"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="377"/>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="378"/>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="379"/>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="389"/>
        <source>Highlight the column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="390"/>
        <source>Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="390"/>
        <source>Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="390"/>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="390"/>
        <source>Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="390"/>
        <source>Yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="390"/>
        <source>Pink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="624"/>
        <source>The weighing was not deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="670"/>
        <source>Save list of weighing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="671"/>
        <source>Text file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingList.cpp" line="672"/>
        <source>Csv file</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../weighings/frmWeightingList.cpp" line="785"/>
        <source>The status of %n weighing(s) could not be changed with your access rights.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFormWeightingLogList</name>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="188"/>
        <source>Events list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="189"/>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="190"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="192"/>
        <source>Begin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="194"/>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="195"/>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="195"/>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="195"/>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="195"/>
        <source>Weighing nr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="196"/>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="196"/>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="196"/>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingLogList.cpp" line="196"/>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TGridView</name>
    <message>
        <location filename="../core/uListKitView.cpp" line="359"/>
        <source>Yes</source>
        <translation type="unfinished">Yes</translation>
    </message>
    <message>
        <location filename="../core/uListKitView.cpp" line="360"/>
        <source>No</source>
        <translation type="unfinished">No</translation>
    </message>
</context>
<context>
    <name>TLocalAdministrator</name>
    <message>
        <location filename="../core/uLocalAdministrator.cpp" line="34"/>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/uLocalAdministrator.cpp" line="35"/>
        <source>No database connection. Password of the local administrator:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TManagerSettings</name>
    <message>
        <location filename="../core/cManagerSettingsLists.cpp" line="24"/>
        <source>%1 (not used: %2 instead)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cManagerSettingsLists.cpp" line="29"/>
        <source>TLS 1.2 or later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/cManagerSettingsLists.cpp" line="121"/>
        <source>STARTTLS required</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMdiWorkspace</name>
    <message>
        <location filename="../core/frmAncestorForMDIChild.cpp" line="55"/>
        <source>Windows</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TWeightingListFooter</name>
    <message>
        <location filename="../weighings/frmWeightingListFooter.cpp" line="101"/>
        <source>Sum / average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListFooter.cpp" line="102"/>
        <source>Sum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListFooter.cpp" line="103"/>
        <source>Average</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TWeightingListSearchPanel</name>
    <message>
        <location filename="../weighings/frmWeightingListSearch.cpp" line="56"/>
        <source>Weighing number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListSearch.cpp" line="57"/>
        <source>Text to search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListSearch.cpp" line="58"/>
        <source>Within the dates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListSearch.cpp" line="59"/>
        <source>Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../weighings/frmWeightingListSearch.cpp" line="60"/>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormDictionaries</name>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Add dictionary</source>
        <translation>Add dictionary</translation>
    </message>
    <message>
        <source>Add element</source>
        <translation>Add element</translation>
    </message>
    <message>
        <source>Add element to dictionary</source>
        <translation>Add element to dictionary</translation>
    </message>
    <message>
        <source>Add new dictionary</source>
        <translation>Add new dictionary</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Delete element from dictionary</source>
        <translation>Delete element from dictionary</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Dictionaries</translation>
    </message>
    <message>
        <source>Dictionary element name</source>
        <translation>Dictionary element name</translation>
    </message>
    <message>
        <source>Dictionary name</source>
        <translation>Dictionary name</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Refresh dictionaries list</source>
        <translation>Refresh dictionaries list</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save dictionaries</source>
        <translation>Save dictionaries</translation>
    </message>
</context>
<context>
    <name>TFormDictionaryItem</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Dictionary element</source>
        <translation>Dictionary element</translation>
    </message>
    <message>
        <source>Dictionary type</source>
        <translation>Dictionary type</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>TFormElementTypes</name>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Add attribute</source>
        <translation>Add attribute</translation>
    </message>
    <message>
        <source>Add attribute to element</source>
        <translation>Add attribute to element</translation>
    </message>
    <message>
        <source>Add new attribute</source>
        <translation>Add new attribute</translation>
    </message>
    <message>
        <source>Add new element type</source>
        <translation>Add new element type</translation>
    </message>
    <message>
        <source>Add type</source>
        <translation>Add type</translation>
    </message>
    <message>
        <source>Attribute name</source>
        <translation>Attribute name</translation>
    </message>
    <message>
        <source>Attribute types</source>
        <translation>Attribute types</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Avg.</source>
        <translation>Avg.</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Data type</translation>
    </message>
    <message>
        <source>Delete attribute</source>
        <translation>Delete attribute</translation>
    </message>
    <message>
        <source>Delete attribute from element</source>
        <translation>Delete attribute from element</translation>
    </message>
    <message>
        <source>Delete element type</source>
        <translation>Delete element type</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>Element attribute name</source>
        <translation>Element attribute name</translation>
    </message>
    <message>
        <source>Element type name</source>
        <translation>Element type name</translation>
    </message>
    <message>
        <source>Element types</source>
        <translation>Element types</translation>
    </message>
    <message>
        <source>Element types
Element types build the data sets used when weighing on a scale.</source>
        <translation>Element types
Element types build the data sets used when weighing on a scale.</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Move attribute down</source>
        <translation>Move attribute down</translation>
    </message>
    <message>
        <source>Move attribute up</source>
        <translation>Move attribute up</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Refresh attributes list</source>
        <translation>Refresh attributes list</translation>
    </message>
    <message>
        <source>Refresh element types list</source>
        <translation>Refresh element types list</translation>
    </message>
    <message>
        <source>Remove attribute</source>
        <translation>Remove attribute</translation>
    </message>
    <message>
        <source>Remove type</source>
        <translation>Remove type</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save attributes</source>
        <translation>Save attributes</translation>
    </message>
    <message>
        <source>Save element types list</source>
        <translation>Save element types list</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>Sum</translation>
    </message>
</context>
<context>
    <name>TFormWeightingTypes</name>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Add attribute</source>
        <translation>Add attribute</translation>
    </message>
    <message>
        <source>Add attribute do type</source>
        <translation>Add attribute do type</translation>
    </message>
    <message>
        <source>Add new weighing type</source>
        <translation>Add new weighing type</translation>
    </message>
    <message>
        <source>Add type</source>
        <translation>Add type</translation>
    </message>
    <message>
        <source>Add type to scale</source>
        <translation>Add type to scale</translation>
    </message>
    <message>
        <source>Attribute name</source>
        <translation>Attribute name</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>Constant</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Data type</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Delete attribute</source>
        <translation>Delete attribute</translation>
    </message>
    <message>
        <source>Delete type</source>
        <translation>Delete type</translation>
    </message>
    <message>
        <source>Delete type from scale</source>
        <translation>Delete type from scale</translation>
    </message>
    <message>
        <source>Delete weighing type</source>
        <translation>Delete weighing type</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Double</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Move attribute down</source>
        <translation>Move attribute down</translation>
    </message>
    <message>
        <source>Move attribute up</source>
        <translation>Move attribute up</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Refresh scales list</source>
        <translation>Refresh scales list</translation>
    </message>
    <message>
        <source>Refresh weighing types list</source>
        <translation>Refresh weighing types list</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Required</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save scales list</source>
        <translation>Save scales list</translation>
    </message>
    <message>
        <source>Save weighing types list</source>
        <translation>Save weighing types list</translation>
    </message>
    <message>
        <source>Scale name</source>
        <translation>Scale name</translation>
    </message>
    <message>
        <source>Scales</source>
        <translation>Scales</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Unique</source>
        <translation>Unique</translation>
    </message>
    <message>
        <source>Weighing type</source>
        <translation>Weighing type</translation>
    </message>
    <message>
        <source>Weighing type&apos;s name</source>
        <translation>Weighing type&apos;s name</translation>
    </message>
    <message>
        <source>Weighing types</source>
        <translation>Weighing types</translation>
    </message>
    <message>
        <source>You can manage data used in weighing process</source>
        <translation>You can manage data used in weighing process</translation>
    </message>
</context>
<context>
    <name>TFormAttributeExportTypes</name>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Attribute name</source>
        <translation>Attribute name</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Data type</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>Export of attributes</source>
        <translation>Export of attributes</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>MSSQL</source>
        <translation>MSSQL</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Refresh attributes list</source>
        <translation>Refresh attributes list</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save attributes</source>
        <translation>Save attributes</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
</context>
<context>
    <name>TFormElementList</name>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Code;Desc;Quantity</source>
        <translation>Code;Desc;Quantity</translation>
    </message>
    <message>
        <source>Code;Name;Street;Postcode;City</source>
        <translation>Code;Name;Street;Postcode;City</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Element name</source>
        <translation>Element name</translation>
    </message>
    <message>
        <source>Element type</source>
        <translation>Element type</translation>
    </message>
    <message>
        <source>Elements list</source>
        <translation>Elements list</translation>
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
        <translation>Name;Number;Barcode;Volume;Tare</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
</context>
<context>
    <name>TFormElement</name>
    <message>
        <source>Add file</source>
        <translation>Add file</translation>
    </message>
    <message>
        <source>Add picture</source>
        <translation>Add picture</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>Are you sure you want to delete selected item?</source>
        <translation>Are you sure you want to delete selected item?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Delete file</source>
        <translation>Delete file</translation>
    </message>
    <message>
        <source>Delete picture</source>
        <translation>Delete picture</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Element %1</source>
        <translation>Element %1</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>File type</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>New element...</source>
        <translation>New element...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Open picture</source>
        <translation>Open picture</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Size [kB]</source>
        <translation>Size [kB]</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
</context>
<context>
    <name>TFormReportPreview</name>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="52"/>
        <source>Report preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="71"/>
        <source>First page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="72"/>
        <source>Previous page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="74"/>
        <source>Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="81"/>
        <source>Next page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="83"/>
        <source>Last page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="87"/>
        <source>Zoom out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="93"/>
        <source>Zoom in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="96"/>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="96"/>
        <source>Print the report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="98"/>
        <source>Export:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="101"/>
        <source>Export the report to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="105"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="131"/>
        <source>Preparing the report...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="147"/>
        <source>The report cannot be prepared: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="222"/>
        <source>of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="229"/>
        <source>Export the report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="230"/>
        <source>%1 files (*.%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="251"/>
        <source>Exporting to %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="251"/>
        <source>Saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="261"/>
        <source>Printing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../reportlayer/frmReportPreview.cpp" line="261"/>
        <source>The report was sent to the printer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDataSourceScaleCamConf</name>
    <message>
        <location filename="../station/cDataSourceScaleCamConf.cpp" line="17"/>
        <source>ID</source>
        <translation type="unfinished">ID</translation>
    </message>
    <message>
        <location filename="../station/cDataSourceScaleCamConf.cpp" line="18"/>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/cDataSourceScaleCamConf.cpp" line="19"/>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/cDataSourceScaleCamConf.cpp" line="20"/>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/cDataSourceScaleCamConf.cpp" line="21"/>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/cDataSourceScaleCamConf.cpp" line="22"/>
        <source>Modified</source>
        <translation type="unfinished">Modified</translation>
    </message>
    <message>
        <location filename="../station/cDataSourceScaleCamConf.cpp" line="23"/>
        <source>Deleted</source>
        <translation type="unfinished">Deleted</translation>
    </message>
    <message>
        <location filename="../station/cDataSourceScaleCamConf.cpp" line="24"/>
        <source>Author</source>
        <translation type="unfinished">Author</translation>
    </message>
</context>
<context>
    <name>TFormOneScaleSettings</name>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="230"/>
        <source>The MS SQL table name must not contain &quot;]&quot; or &quot;;&quot;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="370"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="311"/>
        <source>Scale photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="370"/>
        <source>PNG pictures (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="385"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="445"/>
        <source>Load logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="385"/>
        <source>Pictures (*.png *.bmp *.jpeg *.jpg *.ico)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="393"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="463"/>
        <source>Load receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="393"/>
        <source>Receipt templates (*.fr3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="422"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="551"/>
        <source>File path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="423"/>
        <source>CSV files (*.csv);;Text files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettings.cpp" line="510"/>
        <source>The ODBC driver is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="163"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="189"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="287"/>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="164"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="341"/>
        <source>Weighing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="165"/>
        <source>Weighing receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="166"/>
        <source>Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="167"/>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="168"/>
        <source>Import</source>
        <translation type="unfinished">Import</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="169"/>
        <source>PLC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="170"/>
        <source>Measuring camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="171"/>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="172"/>
        <source>Reader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="190"/>
        <source>Name</source>
        <translation type="unfinished">Name</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="195"/>
        <source>Description</source>
        <translation type="unfinished">Description</translation>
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
        <translation type="unfinished">Active</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="198"/>
        <source>Open scale window after program start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="199"/>
        <source>No possibility to close the scale window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="201"/>
        <source>Meter configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="205"/>
        <source>Meter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="209"/>
        <source>Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="228"/>
        <source>No COM ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="234"/>
        <source>COM port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="244"/>
        <source>Baudrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="245"/>
        <source>Flow control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="247"/>
        <source>Parity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="248"/>
        <source>Data bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="249"/>
        <source>Stop bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="256"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="619"/>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="257"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="268"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="620"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="659"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="677"/>
        <source>Port nbr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="264"/>
        <source>Division</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="265"/>
        <source>Lift capacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="266"/>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="267"/>
        <source>Accuracy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="299"/>
        <source>Load photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="301"/>
        <source>Delete photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="307"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="446"/>
        <source>File size: max 500 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="319"/>
        <source>Weighing window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="320"/>
        <source>Normal weighing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="321"/>
        <source>Counting weighing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="322"/>
        <source>Preview mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="323"/>
        <source>Automatic weighing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="329"/>
        <source>Result rounding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="331"/>
        <source>Components size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="334"/>
        <source>Weighing mode without saving to database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="335"/>
        <source>Value font size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="336"/>
        <source>Unit font size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="337"/>
        <source>Show unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="338"/>
        <source>Null or zero values after weighing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="342"/>
        <source>Alibi (DSD) enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="343"/>
        <source>Tare enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="344"/>
        <source>Weighing only with tare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="345"/>
        <source>Zero enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="346"/>
        <source>Tare typed by hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="348"/>
        <source>Set the threshold of next measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="349"/>
        <source>Threshold [mass]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="350"/>
        <source>Threshold time [s]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="352"/>
        <source>Weigh in automatically when weight value is stable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="354"/>
        <source>Weight change tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="355"/>
        <source>Change threshold [kg]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="356"/>
        <source>Tracking type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="358"/>
        <source>Cyclic weighing save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="359"/>
        <source>Time Interval [s]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="360"/>
        <source>Save type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="361"/>
        <source>After weighing activate sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="393"/>
        <source>Weighing receipt printing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="395"/>
        <source>Automatically print recepit after weighing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="397"/>
        <source>Print weighing receipt on default printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="399"/>
        <source>Select receipt printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="400"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="420"/>
        <source>Number of copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="401"/>
        <source>Print in graphics mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="403"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="448"/>
        <source>Print in text mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="405"/>
        <source>Print barcode mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="415"/>
        <source>Receipt size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="417"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="419"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="475"/>
        <source>Additional printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="421"/>
        <source>Imprint text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="422"/>
        <source>Line 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="423"/>
        <source>Line 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="424"/>
        <source>Line 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="425"/>
        <source>Line 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="426"/>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="428"/>
        <source>Information about mass in scale memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="429"/>
        <source>Rotate 90°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="432"/>
        <source>Basic settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="437"/>
        <source>Logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="438"/>
        <source>Print logo on weighing receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="447"/>
        <source>Print with weighing photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="449"/>
        <source>ESC command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="450"/>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="453"/>
        <source>Code page OEM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="454"/>
        <source>Graphic symulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="455"/>
        <source>End Of Page command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="456"/>
        <source>Custom receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="461"/>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="474"/>
        <source>Main printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="476"/>
        <source>Receipt creator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="480"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="499"/>
        <source>Additional settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="485"/>
        <source>Barcode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="495"/>
        <source>Type of code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="496"/>
        <source>Value</source>
        <translation type="unfinished">Value</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="506"/>
        <source>Cameras for scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="507"/>
        <source>Cameras enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="508"/>
        <source>Camera 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="509"/>
        <source>Camera 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="510"/>
        <source>Camera 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="511"/>
        <source>Camera 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="513"/>
        <source>Automatically open preview window with scale window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="514"/>
        <source>Restart cameras after weighing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="515"/>
        <source>Interval [min]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="517"/>
        <source>Save the picture during weighing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="518"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="599"/>
        <source>Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="520"/>
        <source>Folder on disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="529"/>
        <source>Path to folder with pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="541"/>
        <source>Export data after weighing to file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="543"/>
        <source>Export to a separate file (CSV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="544"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="554"/>
        <source>File name</source>
        <translation type="unfinished">File name</translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="546"/>
        <source>Daily export to a file (CSV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="547"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="572"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="582"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="585"/>
        <source>Path to a file folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="548"/>
        <source>Export to one file (CSV, TXT)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="550"/>
        <source>Clear file before saving (saving only the last weighing)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="552"/>
        <source>Choose file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="553"/>
        <source>Export to an open Excel file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="556"/>
        <source>The export writes this .xlsx file; an open workbook does not see the new rows until it is opened again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="558"/>
        <source>Export with headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="559"/>
        <source>Handling deleted weighings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="560"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="561"/>
        <source>Date format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="562"/>
        <source>TEST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="566"/>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="570"/>
        <source>Export of the receipt after weighing to PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="574"/>
        <source>PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="578"/>
        <source>Printout on printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="580"/>
        <source>Export to PDF file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="583"/>
        <source>Export to CSV file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="591"/>
        <source>Export data after weighing MSSQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="593"/>
        <source>Driver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="598"/>
        <source>Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="600"/>
        <source>Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="601"/>
        <source>Log in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="602"/>
        <source>Windows Authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="602"/>
        <source>User/Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="603"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="641"/>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="604"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="642"/>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="606"/>
        <source>Copy from scale 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="608"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="646"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="661"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="679"/>
        <source>Test connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="617"/>
        <source>Data export after weighing to the printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="623"/>
        <source>Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="625"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="660"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="678"/>
        <source>Saving log files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="627"/>
        <source>Printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="638"/>
        <source>Data import from the FTP server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="640"/>
        <source>Host (:port)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="644"/>
        <source>Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="645"/>
        <source>Interval [s]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="656"/>
        <source>Data import from PLC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="658"/>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="676"/>
        <source>Host/IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="672"/>
        <source>Camera %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="680"/>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="694"/>
        <source>Intervals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="695"/>
        <source>Timer SEND [ms]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="696"/>
        <source>Timer TIMEOUT [ms]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="697"/>
        <source>Show value from [ ]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="698"/>
        <source>ZQ/XH Weighing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="700"/>
        <source>Information about the printout from the scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="701"/>
        <source>PC OK [ms]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="702"/>
        <source>Interval [ms]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="703"/>
        <source>Use status from indicator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="704"/>
        <source>Photo DATA 01</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="705"/>
        <source>Photo DATA 02</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="706"/>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmOneScaleSettingsTabs.cpp" line="708"/>
        <source>Log additional information to the file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormScaleCamConf</name>
    <message>
        <location filename="../station/frmScaleCamConf.cpp" line="39"/>
        <location filename="../station/frmScaleCamConf.cpp" line="45"/>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/frmScaleCamConf.cpp" line="54"/>
        <source>Add</source>
        <translation type="unfinished">Add</translation>
    </message>
    <message>
        <location filename="../station/frmScaleCamConf.cpp" line="55"/>
        <source>Delete</source>
        <translation type="unfinished">Delete</translation>
    </message>
    <message>
        <location filename="../station/frmScaleCamConf.cpp" line="56"/>
        <source>Refresh</source>
        <translation type="unfinished">Refresh</translation>
    </message>
    <message>
        <location filename="../station/frmScaleCamConf.cpp" line="57"/>
        <source>Save</source>
        <translation type="unfinished">Save</translation>
    </message>
    <message>
        <location filename="../station/frmScaleCamConf.cpp" line="60"/>
        <source>Close</source>
        <translation type="unfinished">Close</translation>
    </message>
</context>
<context>
    <name>TcpConnectionProbe</name>
    <message>
        <location filename="../station/uTcpConnectionProbe.cpp" line="29"/>
        <source>No answer within the time limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/uTcpConnectionProbe.cpp" line="33"/>
        <source>No address or port given</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TEmailHelper</name>
    <message>
        <source>A login to the SMTP server without TLS is refused: choose TLS or authentication &quot;None&quot;.</source>
        <translation>A login to the SMTP server without TLS is refused: choose TLS or authentication &quot;None&quot;.</translation>
    </message>
    <message>
        <source>No recipient address.</source>
        <translation>No recipient address.</translation>
    </message>
    <message>
        <source>The SMTP server address or port is not valid.</source>
        <translation>The SMTP server address or port is not valid.</translation>
    </message>
    <message>
        <source>The e-mail address is not valid: %1</source>
        <translation>The e-mail address is not valid: %1</translation>
    </message>
</context>
<context>
    <name>TReportEmails</name>
    <message>
        <source>Report e-mails are being sent. Try again when that is done.</source>
        <translation>Report e-mails are being sent. Try again when that is done.</translation>
    </message>
    <message>
        <source>The report could not be made.</source>
        <translation>The report could not be made.</translation>
    </message>
</context>
<context>
    <name>TServiceAlert</name>
    <message>
        <source>The end of the time window must not lie before its start.</source>
        <translation>The end of the time window must not lie before its start.</translation>
    </message>
</context>
<context>
    <name>TDataSourcePackChannelsTrans</name>
    <message>
        <location filename="../station/cDataSourcePackChannelsTrans.cpp" line="64"/>
        <source>-0-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/cDataSourcePackChannelsTrans.cpp" line="66"/>
        <source>-T-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/cDataSourcePackChannelsTrans.cpp" line="121"/>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/cDataSourcePackChannelsTrans.cpp" line="126"/>
        <source>Channel %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../station/cDataSourcePackChannelsTrans.cpp" line="128"/>
        <source>Sum</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
