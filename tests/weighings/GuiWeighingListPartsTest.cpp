/*
 * Checks three parts of the weighing list without the list window or a database: the footer that
 * adds weights of mixed units, the export of the grid to a text file, and the rules for changing a
 * weighing's status. The tests build small item models in memory, pass them to the part and
 * compare the exact texts or answers that come back. Expected texts hold digits, so the footer
 * test sets the default locale first and restores it at the end.
 */
#include "frmWeightingListExport.h"
#include "frmWeightingListFooter.h"
#include "frmWeightingListStatus.h"
#include "support/TempDataFolder.h"

#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// The expected sums hold only while these ids mean kg, g and t to the code that converts units.
constexpr qint32 kKg = 23;
constexpr qint32 kG = 25;
constexpr qint32 kT = 26;

// Rows of (net, unit).
std::unique_ptr<QStandardItemModel> Rows(const QList<std::pair<QVariant, qint32>>& rows) {
    auto model = std::make_unique<QStandardItemModel>(int(rows.size()), 2);
    for (int row = 0; row < rows.size(); ++row) {
        // An invalid QVariant leaves the net cell empty, which is how a row without a weight gets
        // into the model.
        model->setData(model->index(row, 0), rows[row].first, Qt::EditRole);
        model->setData(model->index(row, 1), rows[row].second, Qt::EditRole);
    }
    return model;
}

QString ReadAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives a text of its own, so a comparison can tell it from an
    // empty file.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

} // namespace

TEST(GuiWeighingListParts, FooterConvertsEveryRowToTheDisplayUnitBeforeAdding) {
    // A default-constructed QLocale is the current default, so this keeps what the last line puts
    // back.
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    struct Case {
        const char* name;
        QList<std::pair<QVariant, qint32>> rows;
        qint32 target;
        QString sum;
        QString average;
    };
    // First case: 1500 kg is 1.5 t and 250000 g is 0.25 t, together 1.75. The empty row adds
    // nothing but still counts, so the average is 1.75 / 3 = 0.5833. No rows at all give empty
    // texts, not "0".
    const Case cases[] = {
        {"kg and g shown in t", {{1500.0, kKg}, {250000.0, kG}, {QVariant(), kKg}}, kT, "1.75", "0.5833"},
        {"t shown in kg", {{1.25, kT}, {10.0, kKg}}, kKg, "1260", "630"},
        {"values cancelling out show a real zero", {{-2.5, kKg}, {2500.0, kG}}, kKg, "0", "0"},
        {"no row passes", {}, kKg, "", ""},
    };
    for (const Case& c : cases) {
        const auto model = Rows(c.rows);
        const auto totals = TWeightingListFooter::Totals(model.get(), 0, 1, c.target);
        EXPECT_EQ(TWeightingListFooter::SumText(totals), c.sum) << c.name;
        EXPECT_EQ(TWeightingListFooter::AverageText(totals), c.average) << c.name;
    }

    // The cells: the count, the unit's name, a sum and an average.
    const auto model = Rows({{1500.0, kKg}, {500.0, kKg}});
    // Declared after the model, so host goes first and takes the view and the footer with it while
    // the model still exists.
    QWidget host;
    auto* view = new QTableView(&host);
    view->setModel(model.get());
    auto* footerRow = new TWeightingListFooter(view, &host);
    TWeightingListFooter& footer = *footerRow;
    footer.SetColumns(
        {{0, TWeightingListFooter::TKind::SumAndAverage}, {1, TWeightingListFooter::TKind::UnitName}}, 1);
    footer.SetTargetUnit(kT, QStringLiteral("t"));
    // 1500 kg and 500 kg are 2 t over two rows, so the average is 1.
    footer.Recompute(model.get());
    EXPECT_EQ(footer.Text(0), QStringLiteral("Σ 2\nØ 1"));
    EXPECT_EQ(footer.Text(1), QStringLiteral("t"));
    QLocale::setDefault(saved);
}

TEST(GuiWeighingListParts, SavedListFollowsTheExtensionAndQuotesCsvValues) {
    TempDataFolder folder;
    QStandardItemModel model(2, 4);
    model.setHorizontalHeaderLabels({"Number", "Note", "Net", "Deleted"});
    const QStringList first = {"1/2026", "load; \"wet\"", "1000", "x"};
    const QStringList second = {"2/2026", "line one\nline two", "250", ""};
    for (int column = 0; column < 4; ++column) {
        model.setData(model.index(0, column), first[column]);
        model.setData(model.index(1, column), second[column]);
    }
    QTableView view;
    view.setModel(&model);
    // Moves the section on screen only; model column numbers stay, so 3 below still means
    // "Deleted".
    view.horizontalHeader()->moveSection(2, 0); // Net shown first
    const QList<int> skipDeleted = {3};

    struct Case {
        const char* file;
        QString expected;
    };
    // Plain text keeps quotes and turns the line break into a space. CSV wraps a value holding the
    // separator, a quote or a line break in quotes and doubles the inner ones. The upper-case TXT
    // shows that the extension's case does not matter.
    const Case cases[] = {
        {"list.TXT", "Net;Number;Note\n1000;1/2026;load; \"wet\"\n250;2/2026;line one line two\n"},
        {"list.csv",
         "Net;Number;Note\n1000;1/2026;\"load; \"\"wet\"\"\"\n250;2/2026;\"line one\nline two\"\n"},
    };
    for (const Case& c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.file));
        TResultRec result;
        EXPECT_TRUE(
            TWeightingListExport::Save(path, &model, view.horizontalHeader(), ";", skipDeleted, result));
        EXPECT_EQ(ReadAll(path), c.expected) << c.file;
    }

    // An unknown extension writes nothing, and an existing file stays as it was.
    const QString dat = folder.writeFile(QStringLiteral("list.dat"), "kept");
    TResultRec result;
    TWeightingListExport::Save(dat, &model, view.horizontalHeader(), ";", skipDeleted, result);
    EXPECT_EQ(ReadAll(dat), QStringLiteral("kept"));

    // A hidden column stays out; the separator follows the setting.
    view.setColumnHidden(1, true);
    const QString csv = folder.filePath(QStringLiteral("comma.csv"));
    TWeightingListExport::Save(csv, &model, view.horizontalHeader(), ",", skipDeleted, result);
    EXPECT_TRUE(ReadAll(csv).startsWith(QStringLiteral("Net,Number\n1000,1/2026\n")));
}

TEST(GuiWeighingListParts, StatusChangesByAccessLevel) {
    using R = TWeighingStatusRules;
    struct Case {
        int level;
        int current;
        int chosen;
        bool allowed;
    };
    // Level 10 may make both moves tried, even from the unreadable status -1. Level 9 may only go
    // from Weight to Removed, and 8 and 7 change nothing.
    const Case cases[] = {
        {10, R::StatusChecked, R::StatusWeight, true},  {10, -1, R::StatusRemoved, true},
        {9, R::StatusWeight, R::StatusRemoved, true},   {9, R::StatusWeight, R::StatusChecked, false},
        {9, R::StatusChecked, R::StatusRemoved, false}, {9, -1, R::StatusRemoved, false},
        {8, R::StatusWeight, R::StatusRemoved, false},  {7, R::StatusWeight, R::StatusRemoved, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::CanChange(c.level, c.current, c.chosen), c.allowed)
            << c.level << " " << c.current << "->" << c.chosen;
    // Spaces around the number are ignored; text that is no number and a missing value both give
    // -1.
    EXPECT_EQ(R::CurrentStatus(QStringLiteral(" 3 ")), 3);
    EXPECT_EQ(R::CurrentStatus(QStringLiteral("abc")), -1);
    EXPECT_EQ(R::CurrentStatus(QVariant()), -1);
}
