/*
 * Checks which rows TServiceSearcher finds for a data type and kind, and which columns
 * TFormSearcher shows and what it does with the chosen row. The tests write elements, attribute
 * values, dictionaries and weighings directly into the database and then search with the record
 * built by Input, which feeds the service and the dialog alike. Series come from an in-memory
 * source installed in TSeriesSource, which TearDown takes out again.
 */
#include "MasterDataDbTest.h"

#include "cManagerElements.h"
#include "frmSearcher.h"
#include "support/TestOutput.h"
#include "support/WaitUntil.h"
#include "uListKitView.h"
#include "uMessageTexts.h"
#include "uSeriesSource.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

// The series manager lives above master data and is not part of this
// library, so the series kind is fed by a small in-memory source.
class TListSeriesSource : public TSeriesSource {
public:
    QList<std::pair<qint32, QString>> Series;
    // Ignores both filter arguments and returns the whole list, so a series can only be lost
    // through the code that calls it. An empty list is reported as false.
    bool LoadSeries(qint32, bool, QList<std::shared_ptr<TItemDBBase>>& list) override {
        list.clear();
        for (const auto& [id, name] : Series)
            list.append(std::make_shared<TItemDBBase>(id, name));
        return !list.isEmpty();
    }
};

TInputSearchRec Input(qint32 dataType, qint32 kind, bool onlyActive) {
    TInputSearchRec input;
    THelpFunctions::SetInputSearchRec(dataType, kind, onlyActive ? 1 : 0, QString(), 0, input);
    return input;
}

// Keeps the row order, so comparing the names also checks the sorting.
QStringList Names(const TItemSearcherList& rows) {
    QStringList names;
    for (const TItemSearcherPtr& row : rows)
        names << row->Name();
    return names;
}

} // namespace

class DbSearcher : public MasterDataDbTest {
protected:
    void TearDown() override {
        // The installed source is a local of a test body and is gone by now, so its pointer is
        // removed before anything else is torn down.
        TSeriesSource::Install(nullptr);
        // The manager is a singleton; releasing it keeps elements loaded in one test out of the
        // next.
        TManagerElements::ReleaseInstance();
        MasterDataDbTest::TearDown();
    }

    // The database assigns the ID, which RETURNING hands back as the value of the statement. The
    // type given here is the kind to search for with data type 21.
    qint32 AddElement(qint32 type, const QString& name, bool active = true) {
        return Sql("insert into ELEMENTS (NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) values (?, ?, ?, 0) "
                   "returning ID",
                   {name, type, active ? 1 : 0})
            .toInt();
    }
    // Text goes into VALUE_TEXT_100 and numbers, through AddNumber, into VALUE_FLOAT. The helper
    // has to fit the attribute, otherwise the value sits in a column the search does not read for
    // it.
    void AddText(qint32 element, qint32 attr, const QString& text) {
        Sql("insert into ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, IS_DELETED) "
            "values (?, ?, ?, 0)",
            {element, attr, text});
    }
    void AddNumber(qint32 element, qint32 attr, double value) {
        Sql("insert into ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_FLOAT, IS_DELETED) "
            "values (?, ?, ?, 0)",
            {element, attr, value});
    }
    // The dictionary comes first because its items need its ID. The flag of each pair is the
    // item's active state, and the returned ID serves as the kind in a search with data type 16.
    qint32 AddDictionary(const QString& name, const QList<std::pair<QString, bool>>& items) {
        const qint32 id =
            Sql("insert into DICTIONARIES (NAME, IS_ACTIVE, IS_DELETED) values (?, 1, 0) returning ID",
                {name})
                .toInt();
        for (const auto& [item, active] : items)
            Sql("insert into DICTIONARY_ITEMS (ID_DICTIONARY, NAME, IS_ACTIVE, IS_DELETED) values (?, ?, ?, "
                "0)",
                {id, item, active ? 1 : 0});
        return id;
    }

    // Expects success but only with a non-fatal check, so the rows are returned even after an
    // error. A test that wants a failing search has to call the service itself.
    TItemSearcherList Search(qint32 dataType, qint32 kind, bool onlyActive, TResultRec* out = nullptr) {
        TServiceSearcher service;
        TItemSearcherList rows;
        TResultRec result;
        service.GetSearchList(Input(dataType, kind, onlyActive), rows, result);
        EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
        if (out)
            *out = result;
        return rows;
    }

    // The captions of the columns the dialog shows, in grid order.
    static QStringList VisibleCaptions(TFormSearcher* form) {
        QStringList captions;
        // Captions come from the source model and visibility from the view, both under the same
        // column number. This relies on the proxy between them keeping the column order.
        QAbstractItemModel* source = form->Grid()->SourceModel();
        for (int column = 0; column < source->columnCount(); ++column)
            if (!form->Grid()->View()->isColumnHidden(column))
                captions << source->headerData(column, Qt::Horizontal).toString();
        return captions;
    }
};

TEST_F(DbSearcher, ContractorRowsCarryCodeAddressTownAndTaxNumberOrderedByName) {
    const qint32 zeta = AddElement(1, QStringLiteral("Zeta Trans"));
    AddText(zeta, 1, QStringLiteral("K-02"));
    AddText(zeta, 3, QStringLiteral("Long Street 5"));
    AddText(zeta, 4, QStringLiteral("00-950 Warsaw"));
    AddText(zeta, 5, QStringLiteral("PL123"));
    AddElement(1, QStringLiteral("Alfa"));
    // Two rows that must stay out of the active list: this one is inactive, and the next has
    // another element type.
    AddElement(1, QStringLiteral("Mida (inactive)"), false);
    AddElement(2, QStringLiteral("A product"));

    const TItemSearcherList active = Search(21, 1, true);
    // Zeta was inserted first, so this order can only come from sorting by name.
    ASSERT_EQ(Names(active), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Zeta Trans")}));
    const TItemSearcherPtr row = active.at(1);
    EXPECT_EQ(row->Id(), zeta);
    // The attributes 1, 3, 4 and 5 fill Additional1 to Additional4 in that order.
    EXPECT_EQ(row->Additional1(), QStringLiteral("K-02"));
    EXPECT_EQ(row->Additional2(), QStringLiteral("Long Street 5"));
    EXPECT_EQ(row->Additional3(), QStringLiteral("00-950 Warsaw"));
    EXPECT_EQ(row->Additional4(), QStringLiteral("PL123"));
    // Filling a row from the query must not leave it marked as changed.
    EXPECT_FALSE(row->IsModified());

    // Three contractors including the inactive one; the product is still left out.
    EXPECT_EQ(Search(21, 1, false).size(), 3);
}

TEST_F(DbSearcher, PackageRowsCarryTheTareAndProductRowsTheCode) {
    const qint32 pallet = AddElement(3, QStringLiteral("Pallet"));
    // The pallet gets attribute 6 as well, although its row must not show it: packages leave
    // Additional1 empty and carry attribute 13 in Additional2.
    AddText(pallet, 6, QStringLiteral("PAL"));
    AddNumber(pallet, 13, 12.5);
    const qint32 flour = AddElement(2, QStringLiteral("Flour"));
    AddText(flour, 6, QStringLiteral("F-1"));
    // Set only to prove that it does not turn up in the product row, where Additional2 must stay
    // empty.
    AddText(flour, 63, QStringLiteral("5901234"));

    const TItemSearcherList packages = Search(21, 3, true);
    ASSERT_EQ(packages.size(), 1);
    EXPECT_TRUE(packages.at(0)->Additional1().isEmpty());
    EXPECT_DOUBLE_EQ(packages.at(0)->Additional2().toDouble(), 12.5);

    const TItemSearcherList products = Search(21, 2, true);
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products.at(0)->Additional1(), QStringLiteral("F-1"));
    EXPECT_TRUE(products.at(0)->Additional2().isEmpty());
}

TEST_F(DbSearcher, OtherElementTypesComeFromTheElementManager) {
    AddElement(4, QStringLiteral("WX 12345"));
    AddElement(4, QStringLiteral("WY 999"), false);
    // The inactive element appears only in the second search, so this route follows the onlyActive
    // flag as well.
    EXPECT_EQ(Names(Search(21, 4, true)), QStringList{QStringLiteral("WX 12345")});
    EXPECT_EQ(Search(21, 4, false).size(), 2);
}

TEST_F(DbSearcher, DictionarySearchOffersInactiveItemsOnlyWhenAsked) {
    const qint32 colours = AddDictionary(QStringLiteral("Colours"),
                                         {{QStringLiteral("Red"), true}, {QStringLiteral("Grey"), false}});
    // For data type 16 the kind is the ID of a dictionary, not an element type.
    EXPECT_EQ(Names(Search(16, colours, true)), QStringList{QStringLiteral("Red")});
    EXPECT_EQ(Search(16, colours, false).size(), 2);
}

TEST_F(DbSearcher, SeriesKindListsEverySeriesWhateverTheDataTypeAndOtherInputsNothing) {
    TListSeriesSource source;
    source.Series = {{501, QStringLiteral("Morning")}, {502, QStringLiteral("Closed one")}};
    TSeriesSource::Install(&source);
    // The kind alone selects the series, even with data type -1. "Closed one" is listed although
    // onlyActive is true, because nothing filters what the source delivers.
    for (qint32 dataType : {0, 16, 21, -1})
        EXPECT_EQ(Names(Search(dataType, TServiceSearcher::KindSeries, true)),
                  (QStringList{QStringLiteral("Morning"), QStringLiteral("Closed one")}))
            << dataType;
    // An input that matches no search gives an empty list without an error; Search checks IsOk
    // along the way.
    EXPECT_TRUE(Search(17, 1, true).isEmpty());
}

// A broken query does not pass as a complete list.
TEST_F(DbSearcher, QueryErrorIsReportedNotSwallowed) {
    // Without the procedure the contractor query fails inside the database. The service is then
    // called directly, because Search would count the error as a test failure.
    Sql("drop procedure ELEM_SELECT_SEARCHER_LIST");
    TServiceSearcher service;
    TItemSearcherList rows;
    TResultRec result;
    service.GetSearchList(Input(21, 1, true), rows, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(result.Info.isEmpty());
}

TEST_F(DbSearcher, DialogShowsTheColumnsOfTheSearchedKind) {
    // The test adds no data, so the columns have to follow from data type and kind alone.
    const struct {
        qint32 dataType, kind;
        QStringList captions;
    } cases[] = {
        {21, 1, {"Contractor code", "Name", "Address", "Post code and town/city", "Tax-no."}},
        {21, 2, {"Product code", "Name"}},
        {21, 3, {"Name", "Tare"}},
        {21, 4, {"Name"}},
        {16, 5, {"Name"}},
        {-1, 12, {"Weighing date", "Weighing ID", "Weighing value"}},
        {-1, TServiceSearcher::KindSeries, {"Name"}},
    };
    // Set before the first dialog is built, so that the captions it creates are the English ones.
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
    for (const auto& c : cases) {
        auto* form = new TFormSearcher(nullptr, nullptr, Input(c.dataType, c.kind, true));
        EXPECT_EQ(VisibleCaptions(form), c.captions) << c.dataType << "/" << c.kind;
        // The dialog deletes itself only once it is closed; this one is never shown, so the test
        // deletes it.
        delete form;
    }
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::DefaultLanguageId);
}

TEST_F(DbSearcher, ChosenElementGoesIntoTheValueByIdOnly) {
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
    const qint32 zeta = AddElement(1, QStringLiteral("Zeta Trans"));
    AddText(zeta, 1, QStringLiteral("K-02"));
    AddText(zeta, 3, QStringLiteral("Long Street 5"));
    AddText(zeta, 4, QStringLiteral("00-950 Warsaw"));
    AddText(zeta, 5, QStringLiteral("PL 526-000-12-46"));
    const qint32 alfa = AddElement(1, QStringLiteral("Alfa Stal"));
    AddText(alfa, 1, QStringLiteral("K-01"));
    AddText(alfa, 3, QStringLiteral("Steel Road 1"));

    TElemAttribTypeValue value;
    value.SetIdDataType(21);
    value.SetIdKind(1);
    value.SetName(QStringLiteral("Contractor"));
    // Cleared after the setters, so that the flag checked at the end can only come from the choice
    // in the dialog.
    value.SetIsModified(false);
    // The dialog deletes itself after closing; the QPointer then turns null instead of dangling.
    // The search target writes into value, which therefore has to outlive the dialog.
    QPointer<TFormSearcher> form =
        new TFormSearcher(nullptr, std::make_unique<TSearchTargetAttributeValue>(&value), Input(21, 1, true));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QLineEdit* name = form->Grid()->findChild<QLineEdit*>(QStringLiteral("filter_2"));
    ASSERT_NE(name, nullptr);
    // The name filter has the focus from the start, so the user can type without clicking first.
    EXPECT_TRUE(name->hasFocus());
    QTest::keyClicks(name, QStringLiteral("zeta"));
    // The field wraps the typed text in wildcards: "zeta" becomes "%zeta%", which finds "Zeta
    // Trans" regardless of case and hides "Alfa Stal".
    EXPECT_EQ(name->text(), QStringLiteral("%zeta%"));
    EXPECT_EQ(form->Grid()->Proxy()->rowCount(), 1);
    EXPECT_TRUE(TestOutput::SaveScreenshot(form, QStringLiteral("searcher.png")));

    // Return in the filter field accepts the row that is left, without a selection in the grid.
    QTest::keyClick(name, Qt::Key_Return);
    // The result has to be read before the wait below, since the form no longer exists after it.
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(value.AttrValue().toInt(), zeta);
    EXPECT_TRUE(value.IsModified());
    WAIT_UNTIL(form.isNull(), 5000); // deletes itself once closed
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::DefaultLanguageId);
}

TEST_F(DbSearcher, FirstPassSearchListsOpenFirstPassesOfTheTypeNewestFirst) {
    // Each of the last three rows breaks one condition: 9003 is deleted, 9004 has WEIGHING_KIND 2
    // and 9005 has weighting type 1. The dates rise with the IDs, so newest first puts 9002 before
    // 9001.
    const char* rows[] = {
        "9001, '1/2026', 2, 12, 1520.26, 1, 'TRUCK-A', 0, '2026-05-01 08:00:00'",
        "9002, '2/2026', 2, 12, 900, 1, 'TRUCK-B', 0, '2026-05-02 08:00:00'",
        "9003, '3/2026', 2, 12, 700, 1, 'TRUCK-DEL', 1, '2026-05-03 08:00:00'",
        "9004, '4/2026', 2, 12, 800, 2, 'TRUCK-DONE', 0, '2026-05-04 08:00:00'",
        "9005, '5/2026', 2, 1, 600, 1, 'OTHER-TYPE', 0, '2026-05-05 08:00:00'",
    };
    for (const char* row : rows)
        Sql(QStringLiteral(
                "insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, VALUE_GROSS, "
                "WEIGHING_KIND, WEIGHING_IDENT, IS_DELETED, CREATION_DATE, ID_UNIT) values (%1, 23)")
                .arg(QString::fromLatin1(row)));
    // Here the kind is the ID of the weighting type, 12 as in the rows above.
    const TItemSearcherList found = Search(TServiceSearcher::DataTypeWeighings, 12, true);
    ASSERT_EQ(Names(found), (QStringList{QStringLiteral("TRUCK-B"), QStringLiteral("TRUCK-A")}));
    EXPECT_EQ(found.at(1)->Id(), 9001);
    // The stored 1520.26 is shown with one decimal as 1520.3. Using the same formatting helper
    // keeps the check independent of the decimal separator.
    EXPECT_EQ(found.at(1)->Additional2(), THelpFunctions::FloatToStrDec(1, 1520.3));
    EXPECT_EQ(found.at(1)->Additional3(), QStringLiteral("1/2026"));
    EXPECT_FALSE(found.at(1)->Additional1().isEmpty());
}
