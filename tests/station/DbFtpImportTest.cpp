// The FTP import of terminal records, against an independent FTP server on
// loopback (pyftpdlib) and a real database: which files are fetched, what
// is stored and logged, when a file leaves the server and where a local
// copy goes when its lines could not all be stored.
#include "cConnectionFb.h"
#include "cItemCustomScaleWeighing.h"
#include "cManagerCustomScale.h"
#include "support/FirebirdTestDb.h"
#include "support/FtpPeer.h"
#include "support/WaitUntil.h"
#include "uConnectionFtp.h"
#include "uFtpImport.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Texts in failure messages as text.
[[maybe_unused]] static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Both ids reappear as plain numbers in the expected texts: a weighing row ends in "/2/700" and a
// log row in "|2".
constexpr qint32 kType = 700;
constexpr qint32 kScale = 2;

// Each test gets its own server, work folder and import, because they are members of the fixture.
// SetUp() prepares one weighing type with two text fields and a scale that points at the server,
// but does not link the two; a test does that with AssignType().
class DbFtpImport : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp() only leaves that function, so it has to be
        // asked about here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        TConnectionFtp::InitLibrary();
        ASSERT_NE(peer.WaitReady(), 0) << "the FTP peer did not start";
        ASSERT_TRUE(work.isValid());
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (%1, 'Imported', 1, "
                "0)")
                .arg(kType));
        // The type gets two fields, 400 and 401, whose ids also serve as their place in the list.
        // In the line "11;1250;250;1000;LOT-A;first" the fifth value therefore goes to field 400
        // and the sixth to 401.
        for (qint32 type : {400, 401}) {
            // MATCHING (ID) overwrites a field type that already has this id, where a plain INSERT
            // would fail on the duplicate.
            Sql(QStringLiteral("UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, "
                               "IS_ACTIVE, IS_DELETED) VALUES (%1, 'Field %1', 17, 0, 1, 0) MATCHING (ID)")
                    .arg(type));
            Sql(QStringLiteral("INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, "
                               "NUMBER_ON_LIST, IS_DELETED) VALUES (%1, %2, %2, 0)")
                    .arg(kType)
                    .arg(type));
        }
        // The scale's weighing types are the test's own.
        Sql(QStringLiteral("DELETE FROM SCALE_WEIGHT_TYPES WHERE ID_SCALE = %1").arg(kScale));
        manager = TManagerCustomScale::GetInstance();
        // Fixed answers for numbering and series, so that the results do not depend on settings.
        manager->NumberingFormat = [] { return 1; };
        manager->SeriesFormat = [] { return 0; };
        // Counts the receipts and reports each as done at once, so nothing is printed and no
        // caller is left waiting.
        manager->PrintReceipt = [this](const TReceiptRequest&, TManagerCustomScale::TReceiptDone done) {
            ++receipts;
            done(TResultRec());
        };
        scale.SetId(kScale);
        scale.SetIdUnit(23);
        scale.SetImportFtpActive(true);
        scale.SetImportFtpHostPort(peer.HostPort());
        scale.SetImportFtpUser(QString::fromLatin1(FtpPeer::User));
        scale.SetImportFtpPassw(QString::fromLatin1(FtpPeer::Password));
        // Written with a backslash on purpose: the tests put their files in "import/in" on the
        // server, so the import has to translate the separator to find them.
        scale.SetImportFtpFolder(QStringLiteral("import\\in"));
        import = std::make_unique<TFtpImport>(
            *manager, [] { return std::make_unique<TConnectionFtp>();
    }, work.path());
} void TearDown() override {
    import.reset();
    // The import was built on *manager, so it has to be gone before the manager is released. The
    // database goes last.
    TManagerCustomScale::ReleaseInstance();
    LocalDatabaseTest::TearDown();
}

// A failed assertion leaves only this helper; the test itself goes on.
void Sql(const QString& sql) {
    QSqlQuery query(connection->Connection());
    ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString() << "\n" << sql.toStdString();
}
// Gives an invalid QVariant if the query fails or finds no row, and toInt() turns that into 0.
QVariant Scalar(const QString& sql) {
    QSqlQuery query(connection->Connection());
    if (!query.exec(sql) || !query.next())
        return QVariant();
    return query.value(0);
}
// The values of the first column, one per line.
QString Column(const QString& sql) {
    QStringList values;
    QSqlQuery query(connection->Connection());
    EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    while (query.next())
        values << query.value(0).toString();
    // Without rows the result is an empty string, which the tests use to say "nothing logged".
    return values.join(u'\n');
}
// SetUp() removed the scale's own types, so this row is the only one the import can find. With
// false the row exists but is not active, which is a different case from having no row.
void AssignType(bool active = true) {
    Sql(QStringLiteral("INSERT INTO SCALE_WEIGHT_TYPES (ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, IS_DEFAULT, "
                       "IS_SERIES, IS_DOUBLE, IS_DELETED) VALUES (%1, %2, %3, 1, 0, 0, 0)")
            .arg(kScale)
            .arg(kType)
            .arg(active ? 1 : 0));
}
// One import to its end; its result.
TResultRec RunImport() {
    bool ended = false;
    TResultRec result;
    // Start() returns at once and the result arrives later through the callback, so the call is
    // followed by a wait of up to 20 seconds that keeps events running.
    EXPECT_TRUE(import->Start(scale, [&](const TResultRec& r) {
        result = r;
        ended = true;
    }));
    EXPECT_WAIT_UNTIL(ended, 20000);
    // By the time the callback has run, the import must be free again, because several tests start
    // the next one straight away.
    EXPECT_FALSE(import->IsRunning());
    return result;
}
int Weighings() {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS")).toInt();
}
QString LogRows() {
    // One row reads type|info|line|weighing or none|scale. IIF gives both words the length of the
    // longer one, so without TRIM "none" would come back with four trailing spaces and not match.
    return Column(QStringLiteral("SELECT TYPE_MSG || '|' || INFO || '|' || LOG_DATA || '|' || "
                                 "TRIM(IIF(ID_WEIGHTING IS NULL, 'none', 'weighing')) || '|' || ID_SCALE "
                                 "FROM WEIGHTINGS_LOG ORDER BY ID"));
}
QString Failed() const {
    // Sorted by name, so that the expected text does not depend on the order in which the folder
    // lists its files.
    return QDir(import->FailedFolder(kScale)).entryList(QDir::Files, QDir::Name).join(u'\n');
}
QByteArray FailedBytes(const QString& name) const {
    // FailedFolder() ends with a separator, so the name is simply appended. The "<missing>" text
    // tells a file that is not there from one that is empty.
    QFile file(import->FailedFolder(kScale) + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
bool ServerHas(const QString& name) const {
    return peer.Exists(QStringLiteral("import/in/") + name);
}
void PutOnServer(const QString& name, const QByteArray& bytes) {
    peer.Put(QStringLiteral("import/in/") + name, bytes);
}
// A weighing row whose net is that value cannot be stored.
void RefuseNet(int net) {
    // The exception has to exist before the trigger that names it. Only rows with exactly this net
    // value are refused, so a file can hold lines that go in beside one that does not.
    Sql(QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"));
    Sql(QStringLiteral("CREATE TRIGGER TEST_REFUSE_NET FOR WEIGHTINGS BEFORE INSERT OR UPDATE AS BEGIN "
                       "IF (NEW.VALUE_NET = %1) THEN EXCEPTION E_TEST_REFUSED; END")
            .arg(net));
}

FtpPeer peer;
QTemporaryDir work;
TManagerCustomScale* manager = nullptr;
TCustomScaleWeighing scale;
std::unique_ptr<TFtpImport> import;
int receipts = 0;
}; // namespace

TEST(FtpImportNames, OnlyPlainTextAndCsvFileNamesAreImported) {
    // The ending is compared without regard to case and needs its dot, so "c.Csv" passes and "txt"
    // does not. Separators of either kind and two dots in a row are refused anywhere in the name,
    // because the name also becomes part of a local path.
    const std::pair<const char*, bool> cases[] = {
        {"A.TXT", true},      {"b.csv", true},   {"c.Csv", true}, {"c.dat", false},    {"txt", false},
        {"sub", false},       {".", false},      {"..", false},   {"../x.txt", false}, {"in/x.txt", false},
        {"in\\x.txt", false}, {"a..txt", false}, {"", false},     {"x.txt.gz", false},
    };
    for (const auto& [name, importable] : cases)
        EXPECT_EQ(TFtpImport::IsImportableName(QString::fromLatin1(name)), importable) << name;
}

TEST_F(DbFtpImport, EachLineBecomesAWeighingAndTheFileLeavesTheServerAfterwards) {
    AssignType();
    // The empty line between the two records is skipped: it gives neither a weighing nor a log
    // row.
    PutOnServer(QStringLiteral("A.TXT"),
                "11;1250;250;1000;LOT-A;first\r\n\r\n12;2250;250;2000;LOT-B;second\r\n");
    // All weights are zero, so the line is not stored. The file still leaves the server, and its
    // copy goes to the failed folder.
    PutOnServer(QStringLiteral("b.csv"), "13;0;0;0;EMPTY\n");
    PutOnServer(QStringLiteral("c.dat"), "14;1250;250;1000;OTHER\n");
    // From here on come names that must not be fetched: a backslash, two dots in a row and a file
    // in a subfolder.
    PutOnServer(QStringLiteral("x\\y.txt"), "15;1250;250;1000;PATH\n");
    PutOnServer(QStringLiteral("a..b.txt"), "16;1250;250;1000;DOTS\n");
    peer.Put(QStringLiteral("import/in/sub/d.txt"), "17;1250;250;1000;SUB\n");

    const TResultRec result = RunImport();
    EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
    // The result counts stored lines, not files: two from A.TXT and none from b.csv.
    EXPECT_EQ(result.Value, 2);

    EXPECT_EQ(
        Column(QStringLiteral("SELECT VALUE_GROSS || '/' || VALUE_TARE || '/' || VALUE_NET || '/' || "
                              "VALUE_REAL || '/' || ALIBI_NBR || '/' || WEIGHING_KIND || '/' || ID_SCALE || "
                              "'/' || ID_WEIGHTING_TYPE FROM WEIGHTINGS ORDER BY ID")),
        QStringLiteral("1250.0000/250.0000/1000.0000/1000.0000/11/0/2/700\n"
                       "2250.0000/250.0000/2000.0000/2000.0000/12/0/2/700"));
    // Each line started from an empty weighing: its values are rows of its own.
    EXPECT_EQ(
        Column(QStringLiteral("SELECT V.VALUE_TEXT_100 FROM WEIGHT_ATTR_VALUES V WHERE V.ID_ATTRIBUTE_TYPE "
                              "IN (400, 401) ORDER BY V.ID")),
        QStringLiteral("LOT-A\nfirst\nLOT-B\nsecond"));
    // Two different weighings for the two lots show that the values of the second line were not
    // added to the first.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(DISTINCT ID_WEIGHTING) FROM WEIGHT_ATTR_VALUES WHERE "
                                    "VALUE_TEXT_100 IN ('LOT-A', 'LOT-B')"))
                  .toInt(),
              2);
    EXPECT_EQ(LogRows(), QStringLiteral("4|FTP OK|11;1250;250;1000;LOT-A;first|weighing|2\n"
                                        "4|FTP OK|12;2250;250;2000;LOT-B;second|weighing|2"))
        << "the zero line leaves no row";
    EXPECT_EQ(receipts, 0) << "imported weighings print nothing";

    EXPECT_FALSE(ServerHas(QStringLiteral("A.TXT")));
    EXPECT_FALSE(ServerHas(QStringLiteral("b.csv")));
    for (const char* kept : {"c.dat", "x\\y.txt", "a..b.txt", "sub/d.txt"})
        EXPECT_TRUE(ServerHas(QString::fromLatin1(kept))) << kept;
    // The server's own record of commands shows that the refused files were never requested, which
    // their presence on the server alone would not prove.
    const QStringList commands = peer.Commands();
    EXPECT_FALSE(commands.contains(QStringLiteral("RETR c.dat")));
    EXPECT_FALSE(commands.contains(QStringLiteral("RETR x\\y.txt")));
    EXPECT_FALSE(commands.contains(QStringLiteral("RETR a..b.txt")));
    // The last fetch has to come before the first delete. If there were no delete, indexOf() would
    // give -1 and the check would fail too.
    EXPECT_LT(commands.lastIndexOf(QStringLiteral("RETR A.TXT")),
              commands.indexOf(QStringLiteral("DELE A.TXT")));

    // A line that was not stored keeps its file readable in the failed folder.
    EXPECT_EQ(Failed(), QStringLiteral("b.csv"));
    EXPECT_TRUE(QDir(import->ScaleFolder(kScale)).entryList(QDir::Files).isEmpty());
}

// The weighing type is looked up before any transfer. Otherwise files would be fetched whose lines
// could not become weighings.
TEST_F(DbFtpImport, WithoutAnActiveWeighingTypeNothingIsFetchedOrDeleted) {
    AssignType(false);
    PutOnServer(QStringLiteral("A.TXT"), "11;1250;250;1000;LOT-A\n");
    const TResultRec result = RunImport();
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(ServerHas(QStringLiteral("A.TXT")));
    EXPECT_FALSE(peer.Commands().contains(QStringLiteral("RETR A.TXT")));
    EXPECT_EQ(Weighings(), 0);
    EXPECT_EQ(LogRows(), QString());
}

TEST_F(DbFtpImport, AFailedDownloadStaysOnTheServerAndTheNextRunFetchesIt) {
    AssignType();
    PutOnServer(QStringLiteral("A.TXT"), "11;1250;250;1000;LOT-A\n");
    PutOnServer(QStringLiteral("b.txt"), "12;2250;250;2000;LOT-B\n");
    // The server now refuses this one download. The import goes on with b.txt, so one bad file
    // does not hold up the others.
    ASSERT_TRUE(peer.Command("fail RETR A.TXT"));
    EXPECT_EQ(RunImport().Value, 1);
    EXPECT_TRUE(ServerHas(QStringLiteral("A.TXT")));
    EXPECT_FALSE(ServerHas(QStringLiteral("b.txt")));
    EXPECT_EQ(Weighings(), 1);

    ASSERT_TRUE(peer.Command("clear"));
    EXPECT_EQ(RunImport().Value, 1);
    EXPECT_FALSE(ServerHas(QStringLiteral("A.TXT")));
    // The order of the ids shows the two runs: 2000 from b.txt was stored by the first, 1000 from
    // A.TXT by the second.
    EXPECT_EQ(Column(QStringLiteral("SELECT VALUE_NET FROM WEIGHTINGS ORDER BY ID")),
              QStringLiteral("2000\n1000"));
    EXPECT_EQ(Failed(), QString());
}

TEST_F(DbFtpImport, AFileWithoutAStoredLineStaysOnTheServerAndIsStoredOnceTheDatabaseTakesIt) {
    AssignType();
    // Refuses the file's only line. Unlike a line of zeros, a line that the database refuses is
    // logged as an error and leaves its file on the server for another try.
    RefuseNet(1000);
    const QByteArray lines = "11;1250;250;1000;LOT-A\n";
    PutOnServer(QStringLiteral("A.TXT"), lines);
    EXPECT_EQ(RunImport().Value, 0);
    EXPECT_TRUE(ServerHas(QStringLiteral("A.TXT"))) << "nothing of it is stored";
    EXPECT_EQ(LogRows(), QStringLiteral("4|FTP ERROR|11;1250;250;1000;LOT-A|none|2"));
    EXPECT_EQ(Failed(), QStringLiteral("A.TXT"));

    // The same content again is not kept twice.
    EXPECT_EQ(RunImport().Value, 0);
    // Still one name after two failed runs: the copy is compared with what is already kept, or the
    // folder would grow with each try.
    EXPECT_EQ(Failed(), QStringLiteral("A.TXT"));

    Sql(QStringLiteral("DROP TRIGGER TEST_REFUSE_NET"));
    EXPECT_EQ(RunImport().Value, 1);
    EXPECT_FALSE(ServerHas(QStringLiteral("A.TXT")));
    EXPECT_EQ(Weighings(), 1);
    // Only the end is compared, because the two failed runs left their FTP ERROR rows before it.
    EXPECT_TRUE(LogRows().endsWith(QStringLiteral("\n4|FTP OK|11;1250;250;1000;LOT-A|weighing|2")));
}

TEST_F(DbFtpImport, APartlyStoredFileLeavesTheServerSoNoLineIsStoredTwice) {
    AssignType();
    // The second line weighs 263 - 250 = 13 net and is refused, while the first, with 1000 net,
    // goes in.
    RefuseNet(13);
    PutOnServer(QStringLiteral("A.TXT"), "11;1250;250;1000;LOT-A\n12;263;250;13;LOT-B\n");
    EXPECT_EQ(RunImport().Value, 1);
    EXPECT_FALSE(ServerHas(QStringLiteral("A.TXT")));
    EXPECT_EQ(LogRows(), QStringLiteral("4|FTP OK|11;1250;250;1000;LOT-A|weighing|2\n"
                                        "4|FTP ERROR|12;263;250;13;LOT-B|none|2"));
    // The whole file is kept, with the stored line as well; the log rows tell which of its lines
    // is missing.
    EXPECT_EQ(FailedBytes(QStringLiteral("A.TXT")),
              QByteArray("11;1250;250;1000;LOT-A\n12;263;250;13;LOT-B\n"));

    // A new file of the same name is kept beside the first, not over it.
    PutOnServer(QStringLiteral("A.TXT"), "14;263;250;13;LOT-C\n");
    EXPECT_EQ(RunImport().Value, 0);
    // The number goes before the ending, so the kept file can still be opened by its type.
    // "A.1.TXT" sorts first because "1" comes before "T".
    EXPECT_EQ(Failed(), QStringLiteral("A.1.TXT\nA.TXT"));
    EXPECT_EQ(FailedBytes(QStringLiteral("A.1.TXT")), QByteArray("14;263;250;13;LOT-C\n"));
}

TEST_F(DbFtpImport, CopiesLeftByAnImportThatWasCutOffAreKeptAsFailed) {
    AssignType();
    // The folder is made by hand, as no import has run yet in this test. Nothing is put on the
    // server, so the only A.TXT is the local one.
    ASSERT_TRUE(QDir().mkpath(import->ScaleFolder(kScale)));
    {
        // The inner scope closes the file, so its content is on disk before the import moves it.
        QFile left(import->ScaleFolder(kScale) + QStringLiteral("A.TXT"));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write("11;1250;250;1000;LOT-A\n");
    }
    EXPECT_TRUE(RunImport().IsOk);
    EXPECT_EQ(Failed(), QStringLiteral("A.TXT"));
    EXPECT_TRUE(QDir(import->ScaleFolder(kScale)).entryList(QDir::Files).isEmpty());
}

TEST_F(DbFtpImport, AWrongPasswordChangesNothingAndIsNotNamed) {
    AssignType();
    PutOnServer(QStringLiteral("A.TXT"), "11;1250;250;1000;LOT-A\n");
    scale.SetImportFtpPassw(QStringLiteral("wrong-Secret-77"));
    const TResultRec result = RunImport();
    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(result.Info.isEmpty());
    // The message reaches users and logs, so it has to explain the failure without repeating the
    // password.
    EXPECT_FALSE(result.Info.contains(QStringLiteral("wrong-Secret-77")));
    EXPECT_TRUE(ServerHas(QStringLiteral("A.TXT")));
    EXPECT_EQ(Weighings(), 0);
}

TEST_F(DbFtpImport, ClosingTheWindowDuringTheTransferStoresNothing) {
    AssignType();
    PutOnServer(QStringLiteral("A.TXT"), "11;1250;250;1000;LOT-A\n");
    // Holds the server still, so that the import is certain to be in the middle of its work when
    // it is destroyed.
    peer.Pause();
    bool ended = false;
    ASSERT_TRUE(import->Start(scale, [&](const TResultRec&) { ended = true; }));
    EXPECT_TRUE(import->IsRunning());
    // A refused Start() leaves the running import alone and does not keep the second callback.
    EXPECT_FALSE(import->Start(scale, [&](const TResultRec&) { ended = true; })) << "one import at a time";
    import.reset();
    peer.Resume();
    // Gives late answers from the server time to arrive. Without the wait the checks would run
    // before anything could go wrong.
    QTest::qWait(300);
    EXPECT_FALSE(ended);
    EXPECT_EQ(Weighings(), 0);
    EXPECT_TRUE(ServerHas(QStringLiteral("A.TXT")));
}

} // namespace
