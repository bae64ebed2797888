/*
 * Pins down the behaviour that entity records share: when they count as modified, how IDs spread
 * to child rows, what a rolled-back save restores, which rows may be deleted, and how common
 * fields are copied or read from a query. The modified flag is the thread through most tests,
 * since it decides whether the next save writes a row. A new record starts with the flag raised,
 * so tests that watch for a change first lower it with MarkLoaded, as reading from the database
 * would leave it. Parent and child classes defined here supply an overridden SetId, and the
 * loading tests use an in-memory SQLite connection.
 */
#include "cItemDBBase.h"
#include "uHelpFunctions.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// A child row that carries its parent's ID.
class TChildItem : public TItemDBBase {
public:
    qint32 IdParent = 0;
    // The early return matters: handing a child the ID it already has must not cause it to be
    // written again.
    void SetIdParent(qint32 value) {
        if (value == IdParent)
            return;
        IdParent = value;
        SetIsModified(true);
    }
};

// A parent that hands its new ID to its children, as the dictionary and
// access-group entities do.
class TParentItem : public TItemDBBase {
public:
    std::vector<std::unique_ptr<TChildItem>> Children;
    void SetId(qint32 value) override {
        // The comparison has to come before the base call. Afterwards Id() would already equal
        // value and the children would never be told.
        if (value == Id())
            return;
        TItemDBBase::SetId(value);
        for (auto& child : Children)
            child->SetIdParent(value);
    }
};

// A row as a service leaves it after reading it: not modified.
template <class T> void MarkLoaded(T& item) {
    // To be called after the setters that prepare a record, because they raise the flag again.
    item.SetIsModified(false);
}
} // namespace

TEST(ItemDBBase, NewRecordIsWrittenByNextSaveButClearedOneIsNot) {
    // Taken before construction, as a lower bound for the creation date.
    const QDateTime before = QDateTime::currentDateTime();
    TItemDBBase item;
    EXPECT_TRUE(item.IsModified());
    EXPECT_EQ(item.Id(), 0);
    EXPECT_TRUE(item.Name().isEmpty());
    EXPECT_FALSE(item.IsDeleted());
    EXPECT_GE(item.DateAuthor(), before);
    EXPECT_EQ(item.DateAuthor(), item.DateEditor());

    TItemDBBase named(12, "Wheat");
    EXPECT_TRUE(named.IsModified());
    EXPECT_EQ(named.Id(), 12);
    EXPECT_EQ(named.Name(), "Wheat");

    named.SetIsDeleted(true);
    // Clearing lowers the flag, unlike construction, so an emptied record is not written as a
    // blank row.
    named.Clear();
    EXPECT_FALSE(named.IsModified());
    EXPECT_EQ(named.Id(), 0);
    EXPECT_TRUE(named.Name().isEmpty());
    EXPECT_FALSE(named.IsDeleted());
}

TEST(ItemDBBase, SettersMarkModifiedOnlyOnRealChange) {
    const QDateTime day(QDate(2024, 3, 7), QTime(10, 0));
    struct Case {
        const char* what;
        // Brings the record to its starting state; the flag is lowered afterwards, so the outcome
        // reflects the act step alone.
        std::function<void(TItemDBBase&)> arrange;
        std::function<void(TItemDBBase&)> act;
        bool modified;
        QString name;
    };
    // A new name is compared trimmed with the stored one, but stored as given. Over "abc", " abc "
    // is therefore no change and the stored name stays. Over "abc ", the trimmed "abc" differs
    // from the stored text, so even the same value counts as a change and keeps its trailing
    // blank.
    const std::vector<Case> cases = {
        {"same id", [](TItemDBBase& i) { i.SetId(7); }, [](TItemDBBase& i) { i.SetId(7); }, false, ""},
        {"new id", [](TItemDBBase& i) { i.SetId(7); }, [](TItemDBBase& i) { i.SetId(8); }, true, ""},
        {"name with blanks over same name", [](TItemDBBase& i) { i.SetName("abc"); },
         [](TItemDBBase& i) { i.SetName(" abc "); }, false, "abc"},
        {"name ending in blank over itself", [](TItemDBBase& i) { i.SetName("abc "); },
         [](TItemDBBase& i) { i.SetName("abc "); }, true, "abc "},
        {"other name", [](TItemDBBase& i) { i.SetName("abc"); }, [](TItemDBBase& i) { i.SetName("abd"); },
         true, "abd"},
        {"same deleted flag", [](TItemDBBase&) {}, [](TItemDBBase& i) { i.SetIsDeleted(false); }, false, ""},
        {"deleted", [](TItemDBBase&) {}, [](TItemDBBase& i) { i.SetIsDeleted(true); }, true, ""},
        {"same author date", [&](TItemDBBase& i) { i.SetDateAuthor(day); },
         [&](TItemDBBase& i) { i.SetDateAuthor(day); }, false, ""},
        {"author date", [&](TItemDBBase& i) { i.SetDateAuthor(day); },
         [&](TItemDBBase& i) { i.SetDateAuthor(day.addDays(1)); }, true, ""},
        {"database stamps", [](TItemDBBase&) {},
         [](TItemDBBase& i) {
             // These three are filled in by the database, so setting them must not make a row look
             // edited.
             i.SetIdAuthor(3);
             i.SetIdEditor(4);
             i.SetDateEditor(QDateTime::currentDateTime().addDays(-1));
         },
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TItemDBBase item;
        c.arrange(item);
        MarkLoaded(item);
        c.act(item);
        EXPECT_EQ(item.IsModified(), c.modified);
        EXPECT_EQ(item.Name(), c.name);
    }
}

TEST(ItemDBBase, PropertiesGoThroughTheSetters) {
    TItemDBBase item;
    item.SetName("abc");
    MarkLoaded(item);
    // setProperty returns true because the property exists and is writable, not because the value
    // changed.
    EXPECT_TRUE(item.setProperty("Name", " abc "));
    EXPECT_FALSE(item.IsModified());
    EXPECT_TRUE(item.setProperty("Name", "xyz"));
    EXPECT_TRUE(item.IsModified());
    EXPECT_EQ(item.property("Name").toString(), "xyz");
    EXPECT_EQ(item.property("Id").toInt(), 0);
    // Columns stamped by the database cannot be edited through a binding.
    EXPECT_FALSE(item.setProperty("IdAuthor", 5));
    EXPECT_EQ(item.IdAuthor(), 0);
}

TEST(ItemDBBase, ParentHandsNewIdToChildren) {
    TParentItem parent;
    for (int i = 0; i < 2; ++i)
        parent.Children.push_back(std::make_unique<TChildItem>());
    // New children start out modified, so without this the checks after SetId(0) would fail and
    // those after SetId(501) would prove nothing.
    for (auto& child : parent.Children)
        MarkLoaded(*child);
    MarkLoaded(parent);

    parent.SetId(0); // same ID: nothing happens
    EXPECT_FALSE(parent.IsModified());
    for (auto& child : parent.Children)
        EXPECT_FALSE(child->IsModified());

    // A single call on the parent updates both children, each of which now needs writing because
    // its parent column changed.
    parent.SetId(501);
    EXPECT_TRUE(parent.IsModified());
    for (auto& child : parent.Children) {
        EXPECT_EQ(child->IdParent, 501);
        EXPECT_TRUE(child->IsModified());
    }
}

TEST(ItemDBBase, RolledBackSaveGivesBackIdsAndKeepsRowsModified) {
    TParentItem parent;
    parent.Children.push_back(std::make_unique<TChildItem>());
    TItemDBBase stored(44, "Rye");
    MarkLoaded(stored);
    // Leaves an existing row with an unsaved edit, the second kind of row a list save meets
    // besides the new one.
    stored.SetName("Oats");

    // What a list save does: capture, write (insert gives a new ID, a
    // successful write clears the flag), then roll back.
    const auto parentState = parent.CaptureSaveState();
    const auto storedState = stored.CaptureSaveState();
    parent.SetId(900);
    parent.SetIsModified(false);
    stored.SetIsModified(false);

    parent.RestoreSaveState(parentState);
    stored.RestoreSaveState(storedState);
    EXPECT_EQ(parent.Id(), 0);
    EXPECT_TRUE(parent.IsModified());
    // The base class knows nothing of Children, so this holds only because restoring goes through
    // the virtual SetId. Writing the ID field directly would leave the child pointing at 900, a
    // row that was rolled back.
    EXPECT_EQ(parent.Children[0]->IdParent, 0);
    EXPECT_EQ(stored.Id(), 44);
    EXPECT_TRUE(stored.IsModified());
}

// IDs 1 to 300 are reserved for built-in rows, with both ends and the first free ID 301 tested.
// Null, 0 and negative IDs are deletable, whereas a value that is not a number is refused.
TEST(ItemDBBase, BuiltInRowsCannotBeDeleted) {
    struct Case {
        QVariant id;
        bool deletable;
    };
    const std::vector<Case> cases = {
        {NullVariant(), true},
        {QVariant(), true},
        {0, true},
        {-5, true},
        {301, true},
        {1, false},
        {150, false},
        {300, false},
        {QVariant("abc"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toString().toStdString());
        EXPECT_EQ(THelpFunctions::IsDeletableId(c.id), c.deletable);
    }
    // The record applies the same rule to its own ID: 150 is built in, a fresh record has 0, and
    // 301 is the first user row.
    TItemDBBase builtIn(150, "Administrators");
    EXPECT_FALSE(builtIn.CanBeDeleted());
    TItemDBBase fresh;
    EXPECT_TRUE(fresh.CanBeDeleted());
    TItemDBBase user(301, "Operator");
    EXPECT_TRUE(user.CanBeDeleted());
}

TEST(ItemDBBase, AssignBaseCopiesAllCommonFields) {
    // Every field gets a different value, so a mix-up such as author for editor would show.
    TItemDBBase source(17, "Barley");
    source.SetIsDeleted(true);
    source.SetIdAuthor(2);
    source.SetIdEditor(3);
    source.SetDateAuthor(QDateTime(QDate(2020, 1, 2), QTime(3, 4)));
    source.SetDateEditor(QDateTime(QDate(2021, 5, 6), QTime(7, 8)));
    TItemDBBase target;
    // The target is new and therefore modified; its flag being down at the end shows that
    // AssignBase settles the flag too.
    MarkLoaded(source);
    target.AssignBase(source);
    EXPECT_EQ(target.Id(), 17);
    EXPECT_EQ(target.Name(), "Barley");
    EXPECT_TRUE(target.IsDeleted());
    EXPECT_EQ(target.IdAuthor(), 2);
    EXPECT_EQ(target.IdEditor(), 3);
    EXPECT_EQ(target.DateAuthor(), source.DateAuthor());
    EXPECT_EQ(target.DateEditor(), source.DateEditor());
    EXPECT_FALSE(target.IsModified());
}

// LoadBaseFields is given an open query; an in-memory SQLite query stands in
// for the Firebird one here (same QSqlQuery positioning and NULL rules).
class ItemDBBaseLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // A unique connection name keeps tests from replacing one another's connection in Qt's
        // global registry.
        name_ = QUuid::createUuid().toString();
        auto db = QSqlDatabase::addDatabase("QSQLITE", name_);
        db.setDatabaseName(":memory:");
        ASSERT_TRUE(db.open());
    }
    void TearDown() override { QSqlDatabase::removeDatabase(name_); }
    // Fetches a handle on demand. The fixture stores just the name, so no handle of its own is
    // left when TearDown removes the connection.
    QSqlDatabase db() const { return QSqlDatabase::database(name_); }
    QString name_;
};

TEST_F(ItemDBBaseLoad, ReadsCommonColumnsByNameWithoutMarkingModified) {
    QSqlQuery query(db());
    // The mixed case of the column names shows that lookup ignores case, and the surplus OTHER
    // column must do no harm.
    ASSERT_TRUE(query.exec("select 42 as id, 'Corn' as Name, '2024-03-07T10:11:12' as CREATION_DATE, "
                           "5 as ID_AUTHOR, null as EDIT_DATE, null as ID_EDITOR, 'x' as OTHER"));
    TItemDBBase item;
    // A leftover value, so that the null ID_EDITOR column is seen to reset it to 0 rather than
    // leave it alone.
    item.SetIdEditor(9);
    MarkLoaded(item);
    // Not yet on a row: nothing is read.
    EXPECT_FALSE(item.LoadBaseFields(query));
    EXPECT_EQ(item.Id(), 0);

    // An executed query stands before its first row, so next() is required before any field can be
    // read.
    ASSERT_TRUE(query.next());
    EXPECT_TRUE(item.LoadBaseFields(query, true));
    EXPECT_EQ(item.Id(), 42);
    EXPECT_EQ(item.Name(), "Corn");
    EXPECT_EQ(item.DateAuthor().date(), QDate(2024, 3, 7));
    EXPECT_EQ(item.IdAuthor(), 5);
    EXPECT_FALSE(item.DateEditor().isValid());
    EXPECT_EQ(item.IdEditor(), 0);
    EXPECT_FALSE(item.IsModified());

    TItemDBBase unnamed;
    unnamed.SetName("kept");
    // With false the name column is skipped although the query has one, while the other common
    // fields are still read.
    EXPECT_TRUE(unnamed.LoadBaseFields(query, false));
    EXPECT_EQ(unnamed.Name(), "kept");
    EXPECT_EQ(unnamed.Id(), 42);
}
