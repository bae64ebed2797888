#pragma once

// The one list of a scale's named settings. Everything that touches the
// settings one by one is generated from it: the fields, getters and setters of
// TScale, its Q_PROPERTYs (moc expands the macro, so the control binding and
// grid models reach every setting by name), CopyFrom, and the descriptor table
// TScale::Properties() that the settings-file reader and writer walk. Adding a
// setting means adding one row here.
//
// Columns of a row X(Kind, Type, Name, New, Marks, Store, Key, KeyDefault, KeyRule):
//   Kind        P  plain: field, getter and setter are generated
//               M  mode flag: field and getter generated, setter written by hand
//                  (switching one weighing mode on switches others off)
//               N  NormalWeighing: field generated, getter (reading rule) and
//                  setter written by hand
//               V  no field: getter and setter written by hand over another setting
//   Type        bool, qint32, double or QString
//   Name        property name (also the name controls are bound to)
//   New         value of a freshly created record
//   Marks       change flags the setter raises on a real change:
//               Local (IsModifiedLocal), LocalPlus (IsModifiedLocal + IsModified),
//               Db (IsModifiedDb), DbPlus (IsModifiedDb + IsModified), None
//   Store       Settings: a key of the scale's group in settings.tkv;
//               Database: a column of the SCALES row; Memory: not stored itself
//   Key         the settings key or database column (nullptr for Memory)
//   KeyDefault  value read when the key is missing, empty or not a number
//   KeyRule     Plain; Scrambled (secret kept scrambled in the file);
//               ZeroReadsAsOne (a stored 0 is read as 1)
//
// Rows are in the order the settings writer writes the keys; the reader reads
// them in the same order, which puts AUTOMAT_WEIGHING after the other three
// mode keys so a stored automatic mode switches those off.

// clang-format off
#define VAGOMIR_SCALE_PROPERTIES(X) \
    X(P, QString, Description,                  QString(), DbPlus,    Database, "DESCRIPTION",                    QString(), Plain) \
    X(P, QString, ScalePhotoNewPath,            QString(), Db,        Memory,   nullptr,                          QString(), Plain) \
    X(P, qint32,  IdMeasurer,                   0,         LocalPlus, Settings, "ID_MEASURER",                    0,         Plain) \
    X(P, qint32,  IdMeasurerConnection,         0,         LocalPlus, Settings, "ID_MEASURE_CONN",                1,         Plain) \
    X(P, QString, PortCom,                      QString(), LocalPlus, Settings, "PORT_COM",                       QString(), Plain) \
    X(P, QString, TcpIp,                        QString(), LocalPlus, Settings, "TCP_IP",                         QString(), Plain) \
    X(P, double,  PlotValue,                    0.0,       LocalPlus, Settings, "PLOT_VALUE",                     0.0,       Plain) \
    X(P, qint32,  IdUnit,                       0,         LocalPlus, Settings, "ID_UNIT",                        23,        Plain) \
    X(P, double,  LoadValue,                    0.0,       LocalPlus, Settings, "LOAD_VALUE",                     0.0,       Plain) \
    X(P, qint32,  TcpIpPort,                    0,         LocalPlus, Settings, "TCP_IP_PORT",                    0,         Plain) \
    X(P, bool,    IsActive,                     false,     LocalPlus, Settings, "IS_ACTIVE",                      false,     Plain) \
    X(P, bool,    AutoStart,                    false,     LocalPlus, Settings, "AUTO_START",                     false,     Plain) \
    X(P, bool,    UnableToClose,                false,     LocalPlus, Settings, "UNABLE_TO_CLOSE",                false,     Plain) \
    X(P, bool,    ShowUnit,                     true,      LocalPlus, Settings, "SHOW_UNIT",                      true,      Plain) \
    X(P, qint32,  FontValueHeight,              50,        LocalPlus, Settings, "FONT_VALUE_HEIGHT",              60,        Plain) \
    X(P, qint32,  FontUnitHeight,               30,        LocalPlus, Settings, "FONT_UNIT_HEIGHT",               45,        Plain) \
    X(P, bool,    ReceiptAutoPrint,             false,     LocalPlus, Settings, "RECEIPT_AUTO_PRINT",             false,     Plain) \
    X(P, bool,    ReceiptDefaultPrinter,        true,      LocalPlus, Settings, "RECEIPT_DEFAULT_PRINTER",        true,      Plain) \
    X(P, QString, ReceiptPrinterName,           QString(), LocalPlus, Settings, "RECEIPT_PRINTER_NAME",           QString(), Plain) \
    X(P, qint32,  ReceiptCopyNbr,               1,         LocalPlus, Settings, "RECEIPT_COPY_NBR",               1,         Plain) \
    X(P, QString, ReceiptFooter1,               QString(), LocalPlus, Settings, "RECEIPT_FOOTER_1",               QString(), Plain) \
    X(P, QString, ReceiptFooter2,               QString(), LocalPlus, Settings, "RECEIPT_FOOTER_2",               QString(), Plain) \
    X(P, QString, ReceiptFooter3,               QString(), LocalPlus, Settings, "RECEIPT_FOOTER_3",               QString(), Plain) \
    X(P, QString, ReceiptFooter4,               QString(), LocalPlus, Settings, "RECEIPT_FOOTER_4",               QString(), Plain) \
    X(P, bool,    ReceiptPrintGraphic,          true,      LocalPlus, Settings, "RECEIPT_PRINT_GRAPHIC_MODE",     true,      Plain) \
    X(P, bool,    ReceiptPrintBarcode,          false,     LocalPlus, Settings, "RECEIPT_PRINT_BARCODE_MODE",     false,     Plain) \
    X(P, qint32,  IdReceiptWeight,              0,         LocalPlus, Settings, "ID_RECEIPT_WEIGHT",              1,         Plain) \
    X(P, bool,    ReceiptIsAlibiInfo,           false,     Local,     Settings, "RECEIPT_IS_ALIBI_INFO",          false,     Plain) \
    X(P, QString, Receipt2PrinterName,          QString(), LocalPlus, Settings, "RECEIPT_2_PRINTER_NAME",         QString(), Plain) \
    X(P, qint32,  Receipt2CopyNbr,              1,         LocalPlus, Settings, "RECEIPT_2_COPY_NBR",             1,         Plain) \
    X(P, bool,    Receipt2IsActive,             false,     LocalPlus, Settings, "RECEIPT_2_IS_ACTIVE",            false,     Plain) \
    X(P, QString, ReceiptCustomPath,            QString(), Local,     Settings, "RECEIPT_CUSTOM_PATH",            QString(), Plain) \
    X(P, QString, ReceiptCustomNewPath,         QString(), Local,     Memory,   nullptr,                          QString(), Plain) \
    X(P, QString, Receipt2CustomPath,           QString(), Local,     Settings, "RECEIPT_2_CUSTOM_PATH",          QString(), Plain) \
    X(P, QString, Receipt2CustomNewPath,        QString(), Local,     Memory,   nullptr,                          QString(), Plain) \
    X(P, bool,    Receipt90Degree,              false,     Local,     Settings, "RECEIPT_IS_90_DEGREE",           false,     Plain) \
    X(P, qint32,  IdReceiptESC,                 0,         Local,     Settings, "ID_RECEIPT_ESC",                 0,         Plain) \
    X(P, bool,    ReceiptIsEndOfPage,           false,     Local,     Settings, "RECEIPT_IS_EOP",                 false,     Plain) \
    X(P, bool,    ReceiptIsOEM,                 false,     Local,     Settings, "RECEIPT_IS_OEM",                 false,     Plain) \
    X(P, bool,    ReceiptIsSymGraphic,          false,     Local,     Settings, "RECEIPT_IS_SYM_GRAPHIC",         false,     Plain) \
    X(P, qint32,  Accuracy,                     2,         LocalPlus, Settings, "ACCURACY",                       1,         Plain) \
    X(P, bool,    LogoPrint,                    false,     Local,     Settings, "LOGO_PRINT",                     false,     Plain) \
    X(P, bool,    PhotoPrint,                   false,     Local,     Settings, "PHOTO_PRINT",                    false,     Plain) \
    X(P, QString, LogoPath,                     QString(), Local,     Settings, "LOGO_FILE_PATH",                 QString(), Plain) \
    X(P, QString, LogoNewPath,                  QString(), Local,     Memory,   nullptr,                          QString(), Plain) \
    X(P, qint32,  IdComponentSize,              0,         LocalPlus, Settings, "ID_COMPONENT_SIZE",              1,         ZeroReadsAsOne) \
    X(P, bool,    ClearValuesAfterWeight,       false,     LocalPlus, Settings, "CLEAR_VALUES_AFTER_WEIGHT",      true,      Plain) \
    X(P, bool,    IsAlibiEnabled,               false,     Local,     Settings, "ALIBI_ENABLED",                  false,     Plain) \
    X(P, bool,    IsTareEnabled,                false,     Local,     Settings, "TARE_ENABLED",                   false,     Plain) \
    X(P, bool,    IsWgtOnlyWithTare,            false,     Local,     Settings, "IS_WGT_ONLY_WITH_TARE",          false,     Plain) \
    X(P, bool,    IsZeroEnabled,                false,     Local,     Settings, "ZERO_ENABLED",                   false,     Plain) \
    X(N, bool,    NormalWeighing,               true,      Local,     Settings, "NORMAL_WEIGHING",                false,     Plain) \
    X(M, bool,    CountingWeighing,             false,     Local,     Settings, "COUNTING_WEIGHING",              false,     Plain) \
    X(M, bool,    PreviewWeighing,              false,     Local,     Settings, "PREVIEW_WEIGHING",               false,     Plain) \
    X(M, bool,    AutomatWeighing,              false,     Local,     Settings, "AUTOMAT_WEIGHING",               false,     Plain) \
    X(P, qint32,  MeasurePortNbr,               0,         Local,     Settings, "MEASURE_PORT_NBR",               0,         Plain) \
    X(P, qint32,  IdCountingRound,              0,         Local,     Settings, "ID_COUNTING_ROUND",              1,         Plain) \
    X(P, bool,    IsHandTareEnabled,            false,     Local,     Settings, "HAND_TARE_ENABLED",              false,     Plain) \
    X(P, bool,    WeighingWithoutDBSaved,       false,     Local,     Settings, "WEIGHING_NO_DB_SAVED",           false,     Plain) \
    X(P, bool,    CameraHandlingEnabled,        false,     Local,     Settings, "CAMERA_HANDLING_ENABLED",        false,     Plain) \
    X(P, bool,    Camera1Enabled,               false,     Local,     Settings, "CAMERA_1_ENABLED",               false,     Plain) \
    X(P, bool,    Camera2Enabled,               false,     Local,     Settings, "CAMERA_2_ENABLED",               false,     Plain) \
    X(P, bool,    Camera3Enabled,               false,     Local,     Settings, "CAMERA_3_ENABLED",               false,     Plain) \
    X(P, bool,    Camera4Enabled,               false,     Local,     Settings, "CAMERA_4_ENABLED",               false,     Plain) \
    X(P, bool,    CameraAutoOpenWindow,         false,     Local,     Settings, "CAMERA_AUTO_OPEN_PREWIEV",       false,     Plain) \
    X(P, bool,    CameraSavePictures,           false,     Local,     Settings, "CAMERA_SAVE_PICTURES",           false,     Plain) \
    X(P, bool,    CameraSavePictureToDisk,      false,     Local,     Settings, "CAMERA_SAVE_PICTURES_TO_DISK",   false,     Plain) \
    X(V, bool,    CameraSavePictureToDB,        true,      None,      Memory,   nullptr,                          true,      Plain) \
    X(P, QString, CameraPicturesPath,           QString(), Local,     Settings, "CAMERA_PICTURES_PATH",           QString(), Plain) \
    X(P, bool,    CameraRestartAfterWgt,        false,     Local,     Settings, "CAMERA_RESTART_ENABLED",         false,     Plain) \
    X(P, qint32,  CameraRestartInterval,        0,         Local,     Settings, "CAMERA_RESTART_INTERVAL",        60,        Plain) \
    X(P, qint32,  IdMeasurerBaudRate,           0,         Local,     Settings, "MEASURER_BAUDRATE",              8,         Plain) \
    X(P, qint32,  IdMeasurerFlowControl,        0,         Local,     Settings, "MEASURER_FLOWCONTROL",           3,         Plain) \
    X(P, qint32,  IdMeasurerParity,             0,         Local,     Settings, "MEASURER_PARITY",                1,         Plain) \
    X(P, qint32,  IdMeasurerDataBits,           0,         Local,     Settings, "MEASURER_DATABITS",              4,         Plain) \
    X(P, qint32,  IdMeasurerStopBits,           0,         Local,     Settings, "MEASURER_STOPBITS",              1,         Plain) \
    X(P, bool,    IsAutoStableWeighing,         false,     Local,     Settings, "AUTO_STABLE_WEIGHING",           false,     Plain) \
    X(P, bool,    IsThresholdWeighing,          false,     Local,     Settings, "IS_THRESHOLD_WEIGHING",          false,     Plain) \
    X(P, double,  WeighingThresholdValue,       0.0,       Local,     Settings, "THRESHOLD_WEIGHING_VALUE",       0.0,       Plain) \
    X(P, qint32,  WeighingThresholdValueTime,   0,         Local,     Settings, "THRESHOLD_WEIGHING_TIME_VALUE",  0,         Plain) \
    X(P, bool,    IsAutoTrackingWgt,            false,     Local,     Settings, "IS_AUTO_TRACKING_WGT",           false,     Plain) \
    X(P, double,  AutoTrackingThreshold,        0.0,       Local,     Settings, "AUTO_TRACKING_THRESHOLD",        0.0,       Plain) \
    X(P, qint32,  AutoTrackingType,             1,         Local,     Settings, "AUTO_TRACKING_TYPE",             1,         Plain) \
    X(P, bool,    IsAutoSaveWgtInSec,           false,     Local,     Settings, "IS_AUTO_SAVE_WGT_IN_SEC",        false,     Plain) \
    X(P, qint32,  AutoSaveWgtInSecValue,        0,         Local,     Settings, "AUTO_SAVE_WGT_IN_SEC_VALUE",     0,         Plain) \
    X(P, qint32,  AutoSaveWgtInSecType,         1,         Local,     Settings, "AUTO_SAVE_WGT_IN_SEC_TYPE",      1,         Plain) \
    X(P, bool,    IoIsOutputActive,             false,     LocalPlus, Settings, "IO_IS_OUTPUT_ACTIVE",            false,     Plain) \
    X(P, qint32,  IoOutputNbr,                  0,         LocalPlus, Settings, "IO_OUTPUT_NBR",                  0,         Plain) \
    X(P, qint32,  IoModuleNbr,                  0,         LocalPlus, Settings, "IO_MODULE_NBR",                  0,         Plain) \
    X(P, qint32,  IoOutputType,                 0,         LocalPlus, Settings, "IO_OUTPUT_TYPE",                 0,         Plain) \
    X(P, bool,    BeeperIsOutputActive,         false,     Local,     Settings, "BEEPER_IS_OUTPUT_ACTIVE",        false,     Plain) \
    X(P, bool,    ExportIsFileSeparate,         false,     Local,     Settings, "EXPORT_IS_SEPARATE",             false,     Plain) \
    X(P, bool,    ExportIsFileDaily,            false,     Local,     Settings, "EXPORT_IS_DAILY",                false,     Plain) \
    X(P, QString, ExportSeparateFolder,         QString(), Local,     Settings, "EXPORT_SEPARATE_FOLDER",         QString(), Plain) \
    X(P, bool,    ExportIsFileCommon,           false,     Local,     Settings, "EXPORT_IS_COMMON",               false,     Plain) \
    X(P, bool,    ExportIsFileCommonClear,      false,     Local,     Settings, "EXPORT_IS_COMMON_CLEAR",         false,     Plain) \
    X(P, QString, ExportCommonFile,             QString(), Local,     Settings, "EXPORT_COMMON_FILE",             QString(), Plain) \
    X(P, qint32,  ExportFileSeparateNameFormat, 0,         Local,     Settings, "EXPORT_SEPARATE_NAME_FORMAT",    0,         Plain) \
    X(P, bool,    ExportIsExcelOpen,            false,     Local,     Settings, "EXPORT_IS_EXCEL_OPEN",           false,     Plain) \
    X(P, QString, ExportExcelOpenName,          QString(), Local,     Settings, "EXPORT_EXCEL_OPEN_NAME",         QString(), Plain) \
    X(P, bool,    ExportIsHeaders,              false,     Local,     Settings, "EXPORT_IS_HEADER",               false,     Plain) \
    X(P, bool,    ExportDeletedHandling,        false,     Local,     Settings, "EXPORT_DELETED_HANDLING",        false,     Plain) \
    X(P, bool,    ExportIsDateFormat,           false,     Local,     Settings, "EXPORT_IS_DATE_FORMAT",          false,     Plain) \
    X(P, QString, ExportDateFormat,             QString(), Local,     Settings, "EXPORT_DATE_FORMAT",             QString(), Plain) \
    X(P, bool,    ExportMsSqlIsActive,          false,     Local,     Settings, "EXPORT_MSSQL_IS_ACTIVE",         false,     Plain) \
    X(P, qint32,  ExportMsSqlSrvVersion,        0,         Local,     Settings, "EXPORT_MSSQL_VER",               0,         Plain) \
    X(P, QString, ExportMsSqlSrvName,           QString(), Local,     Settings, "EXPORT_MSSQL_SRV",               QString(), Plain) \
    X(P, QString, ExportMsSqlDatabaseName,      QString(), Local,     Settings, "EXPORT_MSSQL_DATABASE",          QString(), Plain) \
    X(P, QString, ExportMsSqlTableName,         QString(), Local,     Settings, "EXPORT_MSSQL_TABLE",             QString(), Plain) \
    X(P, qint32,  ExportMsSqlLoginType,         0,         Local,     Settings, "EXPORT_MSSQL_LOGIN_TYPE",        0,         Plain) \
    X(P, QString, ExportMsSqlUser,              QString(), Local,     Settings, "EXPORT_MSSQL_USER",              QString(), Plain) \
    X(P, QString, ExportMsSqlPassword,          QString(), Local,     Settings, "EXPORT_MSSQL_PASSWORD",          QString(), Scrambled) \
    X(P, bool,    ExportPrinterIsActive,        false,     Local,     Settings, "EXPORT_PRINTER_IS_ACTIVE",       false,     Plain) \
    X(P, QString, ExportPrinterIP,              QString(), Local,     Settings, "EXPORT_PRINTER_IP",              QString(), Plain) \
    X(P, qint32,  ExportPrinterPort,            0,         Local,     Settings, "EXPORT_PRINTER_PORT",            0,         Plain) \
    X(P, QString, ExportPrinterScript,          QString(), Local,     Settings, "EXPORT_PRINTER_SCRIPT",          QString(), Plain) \
    X(P, bool,    ExportPrinterLogActive,       false,     Local,     Settings, "EXPORT_PRINTER_IS_LOG",          false,     Plain) \
    X(P, bool,    IsPdfActive,                  false,     Local,     Settings, "EXPORT_PDF_IS_ACTIVE",           false,     Plain) \
    X(P, QString, PdfFolder,                    QString(), Local,     Settings, "EXPORT_PDF_FOLDER",              QString(), Plain) \
    X(P, bool,    IsPrinterTotalActive,         false,     Local,     Settings, "EXPORT_PRINTER_TOTAL_IS_ACTIVE", false,     Plain) \
    X(P, bool,    IsPdfTotalActive,             false,     Local,     Settings, "EXPORT_PDF_TOTAL_IS_ACTIVE",     false,     Plain) \
    X(P, QString, PdfFolderTotal,               QString(), Local,     Settings, "EXPORT_PDF_TOTAL_FOLDER",        QString(), Plain) \
    X(P, bool,    IsCsvTotalActive,             false,     Local,     Settings, "EXPORT_CSV_TOTAL_IS_ACTIVE",     false,     Plain) \
    X(P, QString, CsvFolderTotal,               QString(), Local,     Settings, "EXPORT_CSV_TOTAL_FOLDER",        QString(), Plain) \
    X(P, bool,    ImportFtpActive,              false,     Local,     Settings, "IMPORT_FTP_IS_ACTIVE",           false,     Plain) \
    X(P, QString, ImportFtpHostPort,            QString(), Local,     Settings, "IMPORT_FTP_HOST",                QString(), Plain) \
    X(P, QString, ImportFtpUser,                QString(), Local,     Settings, "IMPORT_FTP_USER",                QString(), Plain) \
    X(P, QString, ImportFtpPassw,               QString(), Local,     Settings, "IMPORT_FTP_PASSWORD",            QString(), Scrambled) \
    X(P, QString, ImportFtpFolder,              QString(), Local,     Settings, "IMPORT_FTP_FOLDER",              QString(), Plain) \
    X(P, qint32,  ImportFtpInterval,            60,        Local,     Settings, "IMPORT_FTP_INTERVAL",            60,        Plain) \
    X(P, bool,    ImportPLCActive,              false,     Local,     Settings, "IMPORT_PLC_IS_ACTIVE",           false,     Plain) \
    X(P, QString, ImportPLCHost,                QString(), Local,     Settings, "IMPORT_PLC_HOST",                QString(), Plain) \
    X(P, qint32,  ImportPLCPort,                0,         Local,     Settings, "IMPORT_PLC_PORT",                0,         Plain) \
    X(P, bool,    ImportPLCLogActive,           false,     Local,     Settings, "IMPORT_PLC_LOG",                 false,     Plain) \
    X(P, bool,    ImportLCamera1Active,         false,     Local,     Settings, "IMPORT_LCAM1_IS_ACTIVE",         false,     Plain) \
    X(P, QString, ImportLCamera1Host,           QString(), Local,     Settings, "IMPORT_LCAM1_HOST",              QString(), Plain) \
    X(P, qint32,  ImportLCamera1Port,           0,         Local,     Settings, "IMPORT_LCAM1_PORT",              0,         Plain) \
    X(P, bool,    ImportLCamera1LogActive,      false,     Local,     Settings, "IMPORT_LCAM1_LOG",               false,     Plain) \
    X(P, bool,    ImportLCamera2Active,         false,     Local,     Settings, "IMPORT_LCAM2_IS_ACTIVE",         false,     Plain) \
    X(P, QString, ImportLCamera2Host,           QString(), Local,     Settings, "IMPORT_LCAM2_HOST",              QString(), Plain) \
    X(P, qint32,  ImportLCamera2Port,           0,         Local,     Settings, "IMPORT_LCAM2_PORT",              0,         Plain) \
    X(P, bool,    ImportLCamera2LogActive,      false,     Local,     Settings, "IMPORT_LCAM2_LOG",               false,     Plain) \
    X(P, qint32,  LogAdditionalInfo2File,       0,         Local,     Settings, "LOG_INFOS_2_FILE",               0,         Plain) \
    X(P, bool,    ShowValueInBrackets,          false,     Local,     Settings, "SHOW_VALUE_IN_BRACKET",          true,      Plain) \
    X(P, bool,    EweighingIsWREC,              true,      Local,     Settings, "EWEIGHING_IS_WREC",              true,      Plain) \
    X(P, bool,    EweighingIsMultipleLines,     false,     Local,     Settings, "EWEIGHING_MULTIPLE_LINES",       false,     Plain) \
    X(P, bool,    EweighingIsAvgClock,          false,     Local,     Settings, "EWEIGHING_AVG_CLOCK",            false,     Plain) \
    X(P, qint32,  EweighingAvgClockInterval,    60,        Local,     Settings, "EWEIGHING_AVG_CLOCK_INTERVAL",   60,        Plain) \
    X(P, bool,    EweighingIsImportDir,         false,     Local,     Settings, "EWEIGHING_IS_IMPORT_DIR",        false,     Plain) \
    X(P, QString, EweighingImportDir,           QString(), Local,     Settings, "EWEIGHING_IMPORT_DIR",           QString(), Plain) \
    X(P, bool,    EweighingImportAdd,           true,      Local,     Settings, "EWEIGHING_IMPORT_ADD",           true,      Plain) \
    X(P, bool,    IsPcOK,                       false,     Local,     Settings, "IS_PC_OK",                       false,     Plain) \
    X(P, qint32,  PcOKInterval,                 100,       Local,     Settings, "PC_OK_INTERVAL",                 100,       Plain) \
    X(P, bool,    ZqWgtIsUsingStatus,           false,     Local,     Settings, "ZQ_USE_STATUS",                  false,     Plain) \
    X(P, bool,    ZqIsPhotoData01,              false,     Local,     Settings, "ZQ_PHOTO_DATA_01",               false,     Plain) \
    X(P, bool,    ZqIsPhotoData02,              false,     Local,     Settings, "ZQ_PHOTO_DATA_02",               false,     Plain) \
    X(P, qint32,  MeasurerIntervalSend,         300,       Local,     Settings, "MEASURER_INTERVAL_SEND",         300,       Plain) \
    X(P, qint32,  MeasurerIntervalTimeout,      1500,      Local,     Settings, "MEASURER_INTERVAL_TIMEOUT",      1500,      Plain) \
    X(P, bool,    MeasurerIsPrinting,           false,     Local,     Settings, "MEASURER_IS_PRINTING",           false,     Plain) \
    X(P, bool,    BarcodeIsActive,              false,     Local,     Settings, "BARCODE_IS_ACTIVE",              false,     Plain) \
    X(P, qint32,  BarcodeIdType,                0,         Local,     Settings, "BARCODE_ID_TYPE",                0,         Plain) \
    X(P, qint32,  BarcodeIdValue,               0,         Local,     Settings, "BARCODE_ID_VALUE",               0,         Plain)
// clang-format on
