/*
 * Exports weighings into an Excel book and reads the result back with a separate Python program,
 * so the writer is not checked by its own reader. SetUp prepares one weighing with two attributes
 * and the columns they go to; Export() writes it and Dump() returns the book as JSON, from which
 * Cells(), Text() and Format() pick single cells. Exporting twice into the same path appends, so
 * the order of calls in a test decides the row numbers it expects.
 */
#include "TestPaths.h"
#include "support/TempDataFolder.h"
#include "uHelpFunctions.h"
#include "uWeighingXlsxExport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// These IDs join an attribute value of the weighing to its export column, so both sides in SetUp
// must use the same constant.
constexpr qint32 kTicket = 1001;
constexpr qint32 kMoisture = 1002;

// The letters place the column in the sheet; they need not follow one another.
TExportAttributeTypePtr ExcelColumn(qint32 id, const QString& letters) {
    auto column = std::make_shared<TExportAttributeType>();
    column->SetId(id);
    column->SetIsExportExcel(true);
    column->SetExportExcelColumn(letters);
    return column;
}

// A station without database exporting its weighing into a book, read back
// by openpyxl.
class WeighingXlsxExportTest : public DataFolderTest {
protected:
    void SetUp() override {
        // The books folder is not made here. Tests that put their own file there create it first,
        // while the new-book test leaves that to the export.
        book = dataFolder.filePath(QStringLiteral("books/wagi.xlsx"));
        scale.SetExportIsExcelOpen(true);
        scale.SetExportExcelOpenName(book);
        scale.SetExportIsHeaders(true);
        // Two decimals for the weights: the net value is expected with the cell format 0.00.
        scale.SetAccuracy(2);
        scale.WeightingItem.SetNbr(QStringLiteral("W-1"));
        scale.WeightingItem.SetValueNet(12.5);
        auto ticket = std::make_shared<TWeightingAttribTypeValue>();
        ticket->SetName(QStringLiteral("Ticket"));
        ticket->SetIdAttributeType(kTicket);
        ticket->SetIdDataType(17);
        ticket->SetAttrValue(QStringLiteral("T <1> & 2"));
        auto moisture = std::make_shared<TWeightingAttribTypeValue>();
        moisture->SetName(QStringLiteral("Moisture"));
        moisture->SetIdAttributeType(kMoisture);
        moisture->SetIdDataType(27);
        moisture->SetAttrValue(14.1234);
        scale.ListAttributeValues << ticket << moisture;
        // AB is column 28 (1 * 26 + 2), past the single letters, and leaves a gap after C that the
        // writer must cope with.
        columns = {ExcelColumn(-1000, QStringLiteral("A")), ExcelColumn(-960, QStringLiteral("B")),
                   ExcelColumn(kTicket, QStringLiteral("C")), ExcelColumn(kMoisture, QStringLiteral("AB"))};
    }
    // Starts from a fresh result each time, so an earlier success cannot hide a later failure. The
    // column list is passed in from the fixture.
    TResultRec Export() {
        TResultRec result;
        TWeighingXlsxExport::ExportWeighingToExcel(scale, 0, result, true, &columns);
        return result;
    }
    // Debian's interpreter: the one with python3-openpyxl.
    QJsonObject Dump() {
        // The script prints the book as JSON on its standard output. Should it fail, the exit code
        // check shows its error text, and the parsed object is empty, so the cell lookups find
        // nothing instead of crashing.
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {TestPaths::Source(QStringLiteral("/tests/support/peers/xlsx_dump.py")), book});
        EXPECT_TRUE(python.waitForFinished(30000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    }
    // A missing sheet or key gives an empty object, because Qt returns an undefined value for an
    // index or name it does not find.
    static QJsonObject Cells(const QJsonObject& dump, int sheet = 0) {
        return dump.value("sheets").toArray().at(sheet).toObject().value("cells").toObject();
    }
    // Goes through QVariant so that a number is returned as text too; an absent cell gives an
    // empty string.
    static QString Text(const QJsonObject& cells, const char* ref) {
        return cells.value(ref).toObject().value("value").toVariant().toString();
    }
    static QString Format(const QJsonObject& cells, const char* ref) {
        return cells.value(ref).toObject().value("format").toString();
    }

    QString book;
    TCustomScaleWeighing scale;
    TExportAttributeTypeList columns;
};

} // namespace

TEST_F(WeighingXlsxExportTest, NewBookGetsHeadersThenOneRowPerWeighing) {
    TResultRec result = Export();
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    scale.WeightingItem.SetNbr(QStringLiteral("W-2"));
    scale.WeightingItem.SetValueNet(7);
    result = Export();
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();

    const QJsonObject dump = Dump();
    const QJsonObject cells = Cells(dump);
    EXPECT_EQ(Text(cells, "C1"), QStringLiteral("Ticket"));
    EXPECT_EQ(Text(cells, "AB1"), QStringLiteral("Moisture"));
    // Only its presence is checked, as the caption of this column is not set by the test.
    EXPECT_FALSE(Text(cells, "A1").isEmpty());
    EXPECT_EQ(Text(cells, "A2"), QStringLiteral("W-1"));
    EXPECT_EQ(cells.value("B2").toObject().value("value").toDouble(), 12.5);
    // The type must be a number: a weight stored as text could look the same but would not add up
    // in a sheet.
    EXPECT_EQ(cells.value("B2").toObject().value("type").toString(), QStringLiteral("n"));
    EXPECT_EQ(Format(cells, "B2"), QStringLiteral("0.00"));
    // The angle brackets and the ampersand are markup in the book's XML, so they have to be
    // escaped on writing to come back unchanged.
    EXPECT_EQ(Text(cells, "C2"), QStringLiteral("T <1> & 2"));
    EXPECT_EQ(cells.value("AB2").toObject().value("value").toDouble(), 14.1234);
    // The attribute is shown with four decimals, independent of the scale's accuracy of 2.
    EXPECT_EQ(Format(cells, "AB2"), QStringLiteral("0.0000"));
    EXPECT_EQ(Text(cells, "A3"), QStringLiteral("W-2"));
    EXPECT_EQ(cells.value("B3").toObject().value("value").toDouble(), 7.0);
    EXPECT_EQ(Format(cells, "B3"), QStringLiteral("0.00"));
    // Three rows in all: one header row and two weighings, so the second export did not repeat the
    // headers.
    EXPECT_EQ(dump.value("sheets").toArray().at(0).toObject().value("dimension").toString(),
              QStringLiteral("A1:AB3"));
}

// The book is made by a script before the export, with its own first row, a bold cell and a second
// sheet. The weighing goes to row 2, where Z2 is already filled, so its cells must be merged into
// an existing row and not replace it.
TEST_F(WeighingXlsxExportTest, UsersCellsStylesAndSheetsStay) {
    QProcess python;
    QDir().mkpath(dataFolder.filePath(QStringLiteral("books")));
    python.start(QStringLiteral("/usr/bin/python3"),
                 {TestPaths::Source(QStringLiteral("/tests/support/peers/xlsx_user_book.py")), book});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();

    const TResultRec result = Export();
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    const QJsonObject dump = Dump();
    const QJsonObject cells = Cells(dump);
    EXPECT_EQ(Text(cells, "A1"), QStringLiteral("Mine"));
    EXPECT_TRUE(cells.value("A1").toObject().value("bold").toBool());
    EXPECT_FALSE(cells.contains("C1")) << "no headers above the user's own first row";
    EXPECT_EQ(Text(cells, "A2"), QStringLiteral("W-1"));
    EXPECT_EQ(Format(cells, "B2"), QStringLiteral("0.00"));
    EXPECT_EQ(Text(cells, "Z2"), QStringLiteral("keep"));
    const QJsonArray sheets = dump.value("sheets").toArray();
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets.at(1).toObject().value("name").toString(), QStringLiteral("Other"));
    EXPECT_EQ(Cells(dump, 1).value("B2").toObject().value("value").toInt(), 42);
}

// An xlsx book is a zip package, so this content already fails on opening. The message must name
// the book, and the file must not be overwritten with a new one.
TEST_F(WeighingXlsxExportTest, ABookThatCannotBeReadStaysAsItWas) {
    QDir().mkpath(dataFolder.filePath(QStringLiteral("books")));
    QFile file(book);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a zip");
    // Closing flushes the text to disk before the export looks at the file.
    file.close();
    const TResultRec result = Export();
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(result.Info.contains(QStringLiteral("wagi.xlsx"))) << result.Info.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not a zip"));
}

// Nothing is exported here, only the path is compared. Outer spaces are dropped, the extension is
// added once and not doubled, and a name with a folder stays as it is.
TEST_F(WeighingXlsxExportTest, BookNamesWithoutFolderLieInTheTemporaryFolder) {
    struct Case {
        QString Name;
        QString Expected;
    } cases[] = {
        {QStringLiteral(" wagi "), THelpFunctions::GetTempBaseFolder() + QStringLiteral("wagi.xlsx")},
        {QStringLiteral("wagi.xlsx"), THelpFunctions::GetTempBaseFolder() + QStringLiteral("wagi.xlsx")},
        {QStringLiteral("/srv/books/wagi.xlsx"), QStringLiteral("/srv/books/wagi.xlsx")},
    };
    for (const Case& c : cases) {
        scale.SetExportExcelOpenName(c.Name);
        EXPECT_EQ(TWeighingXlsxExport::BookPath(scale), c.Expected) << c.Name.toStdString();
    }
}
