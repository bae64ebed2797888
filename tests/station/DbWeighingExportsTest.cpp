/*
 * Sends weighings from a virtual scale through the installed export steps and checks what reached
 * the receivers. SetUp writes the weighing type, its attributes and the export columns to the
 * database, points the exports at local peers, and only then hands the steps to the weighing
 * sequence. A test sets the attribute values and calls Weigh, which starts the weighing and runs
 * the event loop until the sequence is idle; after that the peers, the database and the last
 * status can be read. Two tests skip the sequence and call the web service manager directly.
 */
#include "StationFakes.h"
#include "TestPaths.h"
#include "cConnectionFb.h"
#include "cManagerCustomScale.h"
#include "cManagerCustomWS.h"
#include "cManagerDictionaries.h"
#include "cManagerSettings.h"
#include "support/DecimalCommaLocale.h"
#include "support/FirebirdTestDb.h"
#include "support/OutsideSqliteTable.h"
#include "support/SoapStubServer.h"
#include "support/WaitUntil.h"
#include "tkvPrinterOuterModule.h"
#include "uHelpFunctions.h"
#include "uWeighingCsvExport.h"
#include "uWeighingExportSteps.h"
#include "uWeighingMsSqlExport.h"
#include "uWeighingSequence.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr qint32 kType = 700;
constexpr qint32 kJob = 400; // DATA01 of the outside table
constexpr qint32 kOperator = 1002;

// The virtual scale of a station with every export switched on, each
// against a real peer on this machine: a SOAP service on loopback, a CSV
// folder, an SQLite table through the SQLite ODBC driver standing in for
// MS SQL Server, an Excel book read back by openpyxl and a network printer
// on loopback.
class DbWeighingExports : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (%1, 'Goods', 1, 0)")
                .arg(kType));
        AddAttribute(kJob, QStringLiteral("Job"), 0);
        AddAttribute(kOperator, QStringLiteral("Operator"), 1);
        Sql(QStringLiteral("DELETE FROM ATTRIBUTE_EXPORT"));
        // The two negative ids are fields of the weighing itself, not attributes: the checks below
        // find the weighing number in column A and the net weight in column B. Operator gets no
        // row here, and the CSV line expected below does without it.
        ExportColumn(-1000, true, true, "A", nullptr);
        ExportColumn(-960, true, true, "B", "NETTO");
        ExportColumn(kJob, true, true, "C", "JOB");

        TManagerSettings* settings = TManagerSettings::GetInstance();
        // The singleton can still hold settings from an earlier test, so they are loaded only when
        // there are none.
        if (!settings->Settings())
            ASSERT_TRUE(settings->LoadSettings().IsOk);
        ASSERT_TRUE(soap.Start());
        TItemSettings* s = settings->Settings();
        s->SetWsWeighingScaleActive(true);
        s->SetWsWeighingScaleAddress(soap.Url());
        s->SetWsWeighingScaleJobNo(QStringLiteral("Job"));
        s->SetWsWeighingScaleOperatorId(QStringLiteral("Operator"));
        // Milliseconds; a service that stays silent has to be given up well within the 5000 ms
        // that Weigh waits.
        TManagerCustomWS::GetInstance()->Client().SetTransferTimeout(200);

        manager = TManagerCustomScale::GetInstance();
        manager->NumberingFormat = [] { return 1; };
        manager->SeriesFormat = [] { return 0; };
        scale.SetId(TManagerCustomScale::VirtualScaleId);
        scale.WeightingItem.SetIdScale(TManagerCustomScale::VirtualScaleId);
        scale.SetIdUnit(23);
        scale.SetAccuracy(1);
        scale.WeightingItem.SetIdWeightingType(kType);
        manager->BuildAttributeValues(kType, scale.ListAttributeValues);
        ASSERT_EQ(scale.ListAttributeValues.size(), 2);

        csv = dataFolder.filePath(QStringLiteral("export/all.csv"));
        scale.SetExportIsFileCommon(true);
        scale.SetExportCommonFile(csv);
        OutsideTable();
        scale.SetExportMsSqlIsActive(true);
        // These two names are not used for connecting: the hook set in OutsideTable builds its own
        // connection string and takes only the table name from the scale.
        scale.SetExportMsSqlSrvName(QStringLiteral("erp-server"));
        scale.SetExportMsSqlDatabaseName(QStringLiteral("erp"));
        scale.SetExportMsSqlTableName(QStringLiteral("Weighings"));
        book = dataFolder.filePath(QStringLiteral("export/wagi.xlsx"));
        scale.SetExportIsExcelOpen(true);
        scale.SetExportExcelOpenName(book);
        scale.SetExportIsHeaders(true);
        scale.SetExportPrinterIsActive(true);
        scale.SetExportPrinterScript(QStringLiteral("NET: NETTO kg JOB "));
        ASSERT_TRUE(printerPeer.listen(QHostAddress::LocalHost));
        QString error;
        ASSERT_TRUE(printer.SetAddressAndOpen(QStringLiteral("127.0.0.1"),
                                              QString::number(printerPeer.serverPort()), error))
            << error.toStdString();
        // The server accepts the connection in the event loop, so the wait has to run events; only
        // then is there a socket to take.
        ASSERT_TRUE(QTest::qWaitFor([&] { return printerPeer.hasPendingConnections(); }, 3000));
        printerSide = printerPeer.nextPendingConnection();
        WAIT_UNTIL(printer.IsConnected(), 3000);

        // The virtual scale has no indicator; its gross weight comes in as the argument of
        // RequestWeighing and its tare from HandTare.
        sequence.SetDriver(nullptr);
        sequence.CurrentUserId = [] { return 1; };
        sequence.Window.HandTare = [] { return 2.5; };
        sequence.Window.ShowStatus = [this](int kind, const QString&, const QString& text) {
            lastStatus = {kind, text};
        };
        InstallWeighingExportSteps(sequence.Steps, [this] { return &printer; });
    }
    void TearDown() override {
        // The hook is static and would outlive the fixture, so the regular target function is put
        // back. GoogleTest calls TearDown even when SetUp stopped early, so each line here must
        // also work on a half-built fixture.
        TWeighingMsSqlExport::TargetHook() = &TWeighingMsSqlExport::TargetOf;
        TManagerCustomWS::ReleaseInstance();
        TManagerCustomScale::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    void AddAttribute(qint32 id, const QString& name, int order) {
        Sql(QStringLiteral(
                "UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, "
                "IS_DELETED) VALUES (%1, '%2', 17, 0, 1, 0) MATCHING (ID)")
                .arg(id)
                .arg(name));
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, "
                "IS_UNIQUE, IS_REQUIRED, IS_DELETED) VALUES (%1, %2, %3, 0, 0, 0)")
                .arg(kType)
                .arg(id)
                .arg(order));
    }
    void ExportColumn(qint32 id, bool msSql, bool csvFile, const char* excel, const char* printerWord) {
        // The Excel flag is fixed at 1. A null printerWord becomes SQL NULL and other words are
        // quoted here, so neither the word nor the column letter may contain an apostrophe.
        Sql(QStringLiteral("INSERT INTO ATTRIBUTE_EXPORT (ID_ATTRIBUTE_TYPE, IS_EXPORT_MSSQL, IS_EXPORT_CSV, "
                           "IS_EXPORT_EXCEL, EXPORT_EXCEL_COLUMN, EXPORT_PRINTER_COLUMN, IS_DELETED) "
                           "VALUES (%1, %2, %3, 1, '%4', %5, 0)")
                .arg(id)
                .arg(msSql ? 1 : 0)
                .arg(csvFile ? 1 : 0)
                .arg(QString::fromLatin1(excel))
                .arg(printerWord ? QStringLiteral("'%1'").arg(QString::fromLatin1(printerWord))
                                 : QStringLiteral("NULL")));
    }
    void OutsideTable() {
        outside = dataFolder.filePath(QStringLiteral("outside.db"));
        const QString made = CreateOutsideWeighingsTable(outside, TWeighingMsSqlExport::ColumnNames());
        ASSERT_TRUE(made.isEmpty()) << made.toStdString();
        // A local copy for the lambda, so that the static hook holds the path itself and no
        // pointer to the fixture.
        const QString file = outside;
        TWeighingMsSqlExport::TargetHook() = [file](const TScale& s, QString&) {
            TWeighingMsSqlExport::TTarget target;
            target.ConnectionString = OutsideConnectionString(file);
            target.Dialect = TWeighingMsSqlExport::TDialect::SQLite;
            target.Table = s.ExportMsSqlTableName();
            return target;
        };
    }
    QList<QVariantList> OutsideRows() {
        QList<QVariantList> rows;
        {
            // removeDatabase needs the connection and its query to be gone, hence the inner block;
            // the name "check" is then free for the next call.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(outside);
            // EXPECT instead of ASSERT, because ASSERT returns without a value and this function
            // has a result.
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            EXPECT_TRUE(
                query.exec(QStringLiteral("SELECT ID, WgtNbr, ValueNet, DATA01 FROM Weighings ORDER BY ID")));
            while (query.next())
                rows << QVariantList{query.value(0), query.value(1), query.value(2), query.value(3)};
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return rows;
    }
    QByteArray ReadFile(const QString& path) {
        QFile file(path);
        // The placeholder text makes a file that cannot be opened visible in the failure message
        // and keeps it apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // The result of the lookup is dereferenced unchecked, so type must be one of the attributes
    // that BuildAttributeValues put in the list.
    void Value(qint32 type, const QString& text) { scale.FindAttributeValue(type)->SetAttrValue(text); }
    // One weighing on the virtual scale at 15 kg gross with 2.5 kg hand tare,
    // waited for until its last export is over.
    qint32 Weigh(const QString& job) {
        Value(kJob, job);
        Value(kOperator, QStringLiteral("Anna"));
        // 15 gross less 2.5 hand tare makes 12.5 net. The id comes back as soon as the weighing is
        // stored, while the exports may still be running.
        const qint32 id = sequence.RequestWeighing(15);
        EXPECT_GT(id, 0) << lastStatus.second.toStdString();
        EXPECT_WAIT_UNTIL(!sequence.IsWeighingInProgress(), 5000);
        return id;
    }

    TManagerCustomScale* manager = nullptr;
    TManualTimeSource time;
    TCustomScaleWeighing scale;
    TWeighingState state;
    // Works on scale and state, so it must be declared after them; it is then also destroyed
    // before them.
    TWeighingSequence sequence{scale, state};
    SoapStubServer soap;
    QTcpServer printerPeer;
    QTcpSocket* printerSide = nullptr;
    TPrinterOuterModule printer{TManagerCustomScale::VirtualScaleId, &time};
    QString csv;
    QString outside;
    QString book;
    std::pair<int, QString> lastStatus;
};

} // namespace

TEST_F(DbWeighingExports, TheStoredWeighingGoesToTheServiceThenEveryExport) {
    DecimalCommaLocale comma;
    // Taken from the helper under the comma locale and used for the label alone; the web service
    // and the CSV are checked against a literal 12.5.
    const QString net = THelpFunctions::FloatToStrDec(1, 12.5);
    QList<bool> csvAtRequest;
    // Runs while the request is being served: a CSV file that exists by then would mean the
    // exports did not wait.
    soap.OnRequest = [&] { csvAtRequest << QFile::exists(csv); };
    const qint32 id = Weigh(QStringLiteral("J-1"));
    ASSERT_GT(id, 0);
    const QString nbr =
        Scalar(QStringLiteral("SELECT WEIGHT_NBR FROM WEIGHTINGS WHERE ID = %1").arg(id)).toString();
    EXPECT_EQ(lastStatus.first, 1) << lastStatus.second.toStdString();

    ASSERT_EQ(soap.Bodies.size(), 1);
    EXPECT_EQ(csvAtRequest, QList<bool>{false}) << "the service is asked first";
    const QByteArray body = soap.Bodies.first();
    for (const char* part :
         {"<jobNo>J-1</jobNo>", "<operatorId>Anna</operatorId>", "<tareWeight>2.5</tareWeight>",
          "<netWeight>12.5</netWeight>", "<grossWeight>15</grossWeight>"})
        EXPECT_TRUE(body.contains(part)) << part << " in " << body.constData();

    // The file has the export's decimal mark ("." unless set), whatever the
    // workstation's regional settings: a program reading it takes a number.
    const QString separator = TWeighingCsvExport::Separator();
    EXPECT_TRUE(ReadFile(csv).endsWith(
        THelpFunctions::StringToAnsiBytes(
            QStringList{nbr, QStringLiteral("12.5"), QStringLiteral("J-1")}.join(separator)) +
        "\r\n"))
        << ReadFile(csv).constData();

    const QList<QVariantList> rows = OutsideRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][1].toString(), nbr);
    EXPECT_DOUBLE_EQ(rows[0][2].toDouble(), 12.5);
    EXPECT_EQ(rows[0][3].toString(), QStringLiteral("J-1"));
    // The export writes the id of the outside row back to the stored weighing.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_ERP FROM WEIGHTINGS WHERE ID = %1").arg(id)).toInt(),
              rows[0][0].toInt());

    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {TestPaths::Source(QStringLiteral("/tests/support/peers/xlsx_dump.py")), book});
    ASSERT_TRUE(python.waitForFinished(30000));
    const QJsonObject cells = QJsonDocument::fromJson(python.readAllStandardOutput())
                                  .object()
                                  .value("sheets")
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value("cells")
                                  .toObject();
    // Headers are switched on, so the first record stands in row 2. The format 0.0 has one
    // decimal, like the accuracy of 1 set on the scale.
    EXPECT_EQ(cells.value("A2").toObject().value("value").toString(), nbr);
    EXPECT_EQ(cells.value("B2").toObject().value("value").toDouble(), 12.5);
    EXPECT_EQ(cells.value("B2").toObject().value("format").toString(), QStringLiteral("0.0"));
    EXPECT_EQ(cells.value("C2").toObject().value("value").toString(), QStringLiteral("J-1"));

    // The printer module runs on the manual clock, so its next poll comes only when the test moves
    // the time.
    time.Advance(TDeviceModule::PollIntervalMs);
    QByteArray label;
    // NETTO and JOB in the script are replaced by the values, and the spaces of the script do not
    // reach the printer.
    const QByteArray expected = QStringLiteral("NET:%1kgJ-1").arg(net).toLatin1();
    // TCP may deliver the label in pieces, so they are collected until the length is reached;
    // surplus bytes would still fail the comparison after it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            label += printerSide->readAll();
            return label.size() >= expected.size();
        },
        3000));
    EXPECT_EQ(label, expected);

    // Sent again, the weighing updates its outside row.
    std::optional<TResultRec> again;
    TWeighingMsSqlExport::ExportWeighingToMsSql(&scale, id, false, [&](const TResultRec& r) { again = r; });
    WAIT_UNTIL(again.has_value(), 5000);
    EXPECT_TRUE(again->IsOk) << again->Info.toStdString();
    // The same outside id and a single row show an update; an insert would give a second row.
    EXPECT_EQ(again->ValueID, rows[0][0].toInt());
    EXPECT_EQ(OutsideRows().size(), 1);
}

TEST_F(DbWeighingExports, AServiceThatRefusesOrStaysSilentIsLoggedAndTheExportsStillRun) {
    struct Case {
        SoapStubServer::TMode Mode;
        QByteArray Message;
        QString Logged; // part of LOG_DATA; empty: no log row
    } cases[] = {
        {SoapStubServer::TMode::Reject, "Job not found", QStringLiteral("Job not found")},
        {SoapStubServer::TMode::Fault, "Codeunit error", QStringLiteral("Codeunit error")},
        {SoapStubServer::TMode::Silent, {}, QStringLiteral("did not answer")},
        {SoapStubServer::TMode::Accept, "OK", QString()},
    };
    int exported = 0;
    for (const Case& c : cases) {
        soap.Mode = c.Mode;
        soap.Message = c.Message;
        // The counter names the job and is also the expected number of outside rows: J-3 must
        // bring the third row.
        const qint32 id = Weigh(QStringLiteral("J-%1").arg(++exported));
        ASSERT_GT(id, 0);
        EXPECT_EQ(OutsideRows().size(), exported) << "the stored weighing still goes out";
        QSqlQuery log(connection->Connection());
        ASSERT_TRUE(log.exec(
            QStringLiteral(
                "SELECT TYPE_MSG, INFO, LOG_DATA, ID_SCALE FROM WEIGHTINGS_LOG WHERE ID_WEIGHTING = %1")
                .arg(id)));
        if (c.Logged.isEmpty()) {
            EXPECT_FALSE(log.next()) << int(c.Mode);
            EXPECT_EQ(lastStatus.first, 1);
            continue;
        }
        ASSERT_TRUE(log.next()) << int(c.Mode);
        EXPECT_EQ(log.value(0).toInt(), 5);
        EXPECT_EQ(log.value(1).toString(), QStringLiteral("WS ERROR"));
        EXPECT_TRUE(log.value(2).toString().contains(c.Logged)) << log.value(2).toString().toStdString();
        EXPECT_EQ(log.value(3).toInt(), TManagerCustomScale::VirtualScaleId);
        EXPECT_EQ(lastStatus.first, 2);
        EXPECT_TRUE(lastStatus.second.contains(c.Logged)) << lastStatus.second.toStdString();
    }
}

TEST_F(DbWeighingExports, OperatorIsTheFirstValueSoNamedThatHoldsSomething) {
    TCustomScaleWeighing holder;
    auto add = [&](const QString& name, qint32 dataType, const QVariant& value) {
        auto v = std::make_shared<TWeightingAttribTypeValue>();
        v->SetName(name);
        v->SetIdDataType(dataType);
        v->SetAttrValue(value);
        holder.ListAttributeValues << v;
    };
    // The first three are passed over: a null, blanks only, and a name in other letter case. OP-7
    // is the first match with content, so the fifth entry does not count either.
    add(QStringLiteral("Operator"), 17, QVariant());
    add(QStringLiteral("Operator"), 17, QStringLiteral("  "));
    add(QStringLiteral("operator"), 17, QStringLiteral("wrong case"));
    add(QStringLiteral("Operator"), 17, QStringLiteral("OP-7"));
    add(QStringLiteral("Operator"), 17, QStringLiteral("second"));
    EXPECT_EQ(TManagerCustomWS::OperatorId(holder, QStringLiteral(" Operator ")), QStringLiteral("OP-7"));
    EXPECT_EQ(TManagerCustomWS::OperatorId(holder, QString()), QString());
    EXPECT_EQ(TManagerCustomWS::JobNo(holder, QStringLiteral("Job")), QString()) << "no such attribute";

    // A dictionary operator counts once an item is chosen.
    holder.ListAttributeValues.clear();
    // For data type 16 the value is the id of a dictionary item: 0 means none chosen, and 23 is
    // turned into the item's name.
    add(QStringLiteral("Operator"), 16, 0);
    add(QStringLiteral("Operator"), 16, 23);
    EXPECT_EQ(TManagerCustomWS::OperatorId(holder, QStringLiteral("Operator")),
              TManagerDictionaries::GetInstance()->GetItemName(23));
}

TEST_F(DbWeighingExports, ExportOffSendsNothing) {
    TManagerSettings::GetInstance()->Settings()->SetWsWeighingScaleActive(false);
    std::optional<int> result;
    // With the service off the callback runs before SubmitWeighing returns, so the result can be
    // read without waiting.
    TManagerCustomWS::GetInstance()->SubmitWeighing(scale, 1, [&](int r, const QString&) { result = r; });
    ASSERT_TRUE(result.has_value()) << "answered at once";
    EXPECT_EQ(*result, 0);
    // Runs the event loop for a moment, so that a request sent late would still reach the stub and
    // be seen.
    QTest::qWait(50);
    EXPECT_TRUE(soap.Bodies.isEmpty());
}
