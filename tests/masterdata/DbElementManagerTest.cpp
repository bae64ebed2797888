/*
 * Exercises the custom-element manager twice: on in-memory elements without a database, where size
 * limits, thumbnails and validation messages are checked, and on a local Firebird database seeded
 * with one element type and one text attribute. The database tests mostly create elements through
 * a Save helper that uses the manager itself, then read them back by list, by attribute text or
 * after a delete. The managers are singletons and the access callbacks are installed globally, so
 * both fixtures release and uninstall them in TearDown. English is activated in SetUp because
 * messages are compared word for word.
 */
#include "cConnectionFb.h"
#include "cManagerCustomElement.h"
#include "cManagerDbSettings.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerElements.h"
#include "cServiceElement.h"
#include "support/FirebirdTestDb.h"
#include "uMasterDataAccess.h"
#include "uMessageTexts.h"
#include "uSqlScript.h"

#include <QFile>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Grows an empty file to the wanted length with resize, so a 10 MiB file needs no buffer. The
// checks are EXPECT because ASSERT cannot be used in a function that returns a value.
QString SizedFile(const QTemporaryDir& dir, const QString& name, qint64 size) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(size));
    return path;
}

} // namespace

// Needs no database connection: the elements, files and pictures live in memory and in a temporary
// folder.
class ManagerCustomElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // usable folder.
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        // The next GetInstance then starts from a new manager instead of one shaped by the
        // previous test.
        TManagerCustomElement::ReleaseInstance();
        TMasterDataAccess::Uninstall();
    }
    TManagerCustomElement& Manager() { return *TManagerCustomElement::GetInstance(); }
    QTemporaryDir dir;
};

// The limits hold at their exact byte: 10 MiB files and 5 MiB pictures pass,
// one byte more is refused and nothing is added.
TEST_F(ManagerCustomElementTest, FileAndPictureSizeLimits) {
    struct Case {
        bool picture;
        qint64 size;
        bool accepted;
    };
    // The last accepted sizes are 10485760 and 5242880 bytes, the first refused ones 10485761 and
    // 5242881.
    const QList<Case> cases{{false, 10LL * 1024 * 1024, true},
                            {false, 10LL * 1024 * 1024 + 1, false},
                            {true, 5LL * 1024 * 1024, true},
                            {true, 5LL * 1024 * 1024 + 1, false}};
    for (const Case& c : cases) {
        // A new element per case keeps the count below at 0 or 1.
        TCustomElement element;
        // The size is part of the file name, and the four sizes differ, so the cases do not
        // overwrite each other in the shared folder. The content is only zero bytes: a picture
        // that cannot be decoded still passes when its size fits.
        const QString path = SizedFile(dir, QStringLiteral("f%1").arg(c.size), c.size);
        TResultRec result;
        if (c.picture)
            Manager().AddPicture(element, path, result);
        else
            Manager().AddFile(element, path, result);
        EXPECT_EQ(result.IsOk, c.accepted) << c.size;
        // Adding up both lists means that a refused file may not turn up in either of them.
        EXPECT_EQ(element.Files().size() + element.Pictures().size(), c.accepted ? 1 : 0) << c.size;
        if (!c.accepted) {
            EXPECT_EQ(result.Info, c.picture ? QStringLiteral("Picture file is too large.")
                                             : QStringLiteral("File size is too large."));
        }
    }
    TCustomElement element;
    TResultRec result;
    // Nothing created this path in the folder, so the refusal must carry its own text and not one
    // of the size messages.
    Manager().AddFile(element, dir.filePath(QStringLiteral("missing")), result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, QStringLiteral("File not found."));
}

// The thumbnail keeps the proportions of the source: 400 x 300 divided by 4 gives 100 x 75.
TEST_F(ManagerCustomElementTest, PictureGetsSmallJpegThumbnail) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(image.save(path));
    TCustomElement element;
    TResultRec result;
    Manager().AddPicture(element, path, result);
    ASSERT_TRUE(result.IsOk);
    // AddPicture returns the index of the new picture in result.Value. IsOk has to be asserted
    // first, because at() must not be called with an index outside the list.
    const auto& picture = element.Pictures().at(result.Value);
    EXPECT_EQ(picture->Name(), QStringLiteral("red.png"));
    QImage thumb;
    // Naming the format makes the load fail if the thumbnail was encoded as anything but JPEG,
    // although the source is a PNG.
    ASSERT_TRUE(thumb.loadFromData(picture->PictureBytes(), "JPEG"));
    EXPECT_EQ(thumb.size(), QSize(100, 75));
    // The mini size counts the encoded thumbnail bytes, not the size of the original file.
    EXPECT_EQ(picture->FileMiniSize(), picture->PictureBytes().size());
}

// Later failing checks win: no name and no type reports the type.
TEST_F(ManagerCustomElementTest, ValidationOrder) {
    TCustomElement element;
    TResultRec result;
    Manager().ValidateElement(element, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Value, 2);
    EXPECT_EQ(result.Info, QStringLiteral("There is no type for element!"));

    // With a name and a type set, the two header checks pass and the files decide the outcome.
    element.SetName(QStringLiteral("x"));
    element.SetIdElementType(2);
    // Only the first file gets an attribute type, so the second one causes the message.
    element.Files() << std::make_shared<TElementFile>() << std::make_shared<TElementFile>();
    element.Files().at(0)->SetIdAttributeType(5);
    Manager().ValidateElement(element, result);
    EXPECT_EQ(result.Value, 1);
    EXPECT_EQ(result.Info, QStringLiteral("There is no type for file!"));

    // The second file stays in the list without a type. The successful validation at the end
    // therefore proves that deleted files are skipped.
    element.Files().at(1)->SetIsDeleted(true);
    Manager().AddActivity(element, result);
    Manager().ValidateElement(element, result);
    EXPECT_EQ(result.Info, QStringLiteral("No name for activity"));
    // The element has one activity, at index 0. Index 5 is out of range and must be refused
    // without touching that activity.
    Manager().DeleteActivity(element, 5, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, strtxtDeleteMessage001());
    // With the unnamed activity deleted no check fails any more. The same result object is used
    // throughout, so this also shows that an earlier failure does not stick to it.
    Manager().DeleteActivity(element, 0, result);
    Manager().ValidateElement(element, result);
    EXPECT_TRUE(result.IsOk);
}

// A default-constructed file or picture has no stored content to copy out. The two calls refuse
// with different texts, so each is compared on its own.
TEST_F(ManagerCustomElementTest, NotStoredFileCannotBeSavedAs) {
    TElementFile file;
    TResultRec result;
    Manager().SaveFileAs(&file, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, QStringLiteral("File is not in database yet."));
    TElementPicture picture;
    Manager().SavePictureAs(&picture, result);
    EXPECT_EQ(result.Info, QStringLiteral("Picture file is not in database yet!"));
}

// Adds element type 1001 with the single attribute 1017 to the local database and puts the
// managers on top of it.
class DbElementManagerTest : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A failure or skip in the base SetUp only ends that function. Without this check the code
        // below would go on to use a connection that may not be there.
        if (HasFatalFailure() || IsSkipped())
            return;
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        QSqlDatabase db = connection->Connection();
        TResultRec result;
        // The script ends with a commit so that the rows are visible to transactions other than
        // its own.
        TSqlScript::RunScript(db, R"(
INSERT INTO ELEMENT_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (1001, 'Things', 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1017, 'Colour', 17, 0, 1, 0);
INSERT INTO ELEMENT_ATTRIBUTE_TYPES (ID_ELEMENT_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, IS_DELETED) VALUES (1001, 1017, 1, 0);
COMMIT WORK;
)",
                              result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        // The first callback answers true to every request, so saves and deletes go through until
        // a test installs a stricter one.
        TMasterDataAccess::Install([](const QVariant&, qint32) { return true; }, [] { return 1; });
    }
    // The managers are released before the base TearDown runs, so they do not outlive the database
    // fixture they worked on.
    void TearDown() override {
        TManagerCustomElement::ReleaseInstance();
        TManagerElements::ReleaseInstance();
        TManagerElemAttribTypes::ReleaseInstance();
        TMasterDataAccess::Uninstall();
        LocalDatabaseTest::TearDown();
    }

    // Stores one element of type 1001 through the manager and returns its new ID. Without a colour
    // the attribute value is still attached, holding a null string.
    qint32 Save(const QString& name, bool active, const QString& colour = QString()) {
        TCustomElement element;
        element.SetName(name);
        element.SetIdElementType(1001);
        element.SetIsActive(active);
        auto value = std::make_shared<TElemAttribTypeValue>();
        value->SetIdAttributeType(1017);
        // Has to agree with the data type the script gave attribute 1017.
        value->SetIdDataType(17);
        value->SetAttrValue(colour);
        element.AttrValues().append(value);
        TResultRec result;
        TManagerCustomElement::GetInstance()->SaveElement(element, result);
        EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
        // The manager must remember the same ID that it wrote back into the element.
        EXPECT_EQ(TManagerCustomElement::GetInstance()->LastSavedElementId(), element.Id());
        return element.Id();
    }
};

// Passing the ID of an inactive element keeps that one in the list of active ones, so a current
// choice does not disappear from it.
TEST_F(DbElementManagerTest, ActiveElementsKeepTheCurrentInactiveOne) {
    const qint32 a = Save(QStringLiteral("Active"), true);
    const qint32 kept = Save(QStringLiteral("Old kept"), false);
    Save(QStringLiteral("Old dropped"), false);
    TElementList list;
    TResultRec result;
    // Both "Old" elements are inactive; only the one whose ID is passed may appear.
    TManagerElements::GetInstance()->GetActiveElementsOfType(1001, kept, list, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    QList<qint32> ids;
    for (const auto& e : list)
        ids << e->Id();
    // QList compares by position, so the order is checked too: the active element first, then the
    // kept one.
    EXPECT_EQ(ids, (QList<qint32>{a, kept}));
    for (const auto& e : list)
        EXPECT_FALSE(e->IsModified());

    TDataSourceElements* source = TManagerElements::GetInstance()->GetDataSourceElements();
    // A lower bound, because the database may hold other elements besides the three saved here.
    EXPECT_GE(source->rowCount(), 3);
    EXPECT_FALSE(TManagerElements::GetInstance()->ReloadNeeded);
}

// Covers the text lookup and then the three answers to a delete: refused by ID, refused by access,
// and carried out.
TEST_F(DbElementManagerTest, AttrTextByNameAndDeleteRules) {
    const qint32 id = Save(QStringLiteral("Shirt"), true, QStringLiteral("blue"));
    QVariant text;
    TManagerCustomElement::GetInstance()->GetAttrTextOfElementByName(1001, QStringLiteral("Shirt"), text,
                                                                     1017);
    EXPECT_EQ(text.toString(), QStringLiteral("blue"));
    // The variable still holds "blue" from the call before, so an unknown name has to overwrite it
    // with an empty value.
    TManagerCustomElement::GetInstance()->GetAttrTextOfElementByName(1001, QStringLiteral("Nobody"), text,
                                                                     1017);
    EXPECT_EQ(text.toString(), QString());

    TCustomElement builtIn;
    // Only the ID is set and nothing is loaded, so the refusal can rest on the ID alone.
    builtIn.SetId(300);
    TResultRec result;
    TManagerCustomElement::GetInstance()->DeleteElement(builtIn, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, QStringLiteral("There is no possibility to delete this element."));

    TCustomElement shirt;
    shirt.SetId(id);
    TManagerCustomElement::GetInstance()->LoadElement(shirt, result);
    ASSERT_TRUE(result.IsOk);
    // With access denied the delete must fail and leave the object unflagged; the same object is
    // deleted successfully a few lines below.
    TMasterDataAccess::Install([](const QVariant&, qint32) { return false; }, [] { return 1; });
    TManagerCustomElement::GetInstance()->DeleteElement(shirt, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(shirt.IsDeleted());
    TMasterDataAccess::Install([](const QVariant&, qint32) { return true; }, [] { return 1; });
    TManagerCustomElement::GetInstance()->DeleteElement(shirt, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    TManagerCustomElement::GetInstance()->GetAttrTextOfElementByName(1001, QStringLiteral("Shirt"), text,
                                                                     1017);
    EXPECT_EQ(text.toString(), QString());
}

// A new element starts from one empty value per attribute of its type; the
// caller's old values go, and a filled-in value is what gets stored.
TEST_F(DbElementManagerTest, NewElementStartsFromTheEmptyValuesOfItsType) {
    TManagerCustomElement* manager = TManagerCustomElement::GetInstance();
    TCustomElement element;
    element.AttrValues().append(std::make_shared<TElemAttribTypeValue>()); // left from another type
    // No type 9999 exists. The list has to be emptied even when there is nothing to fill it with,
    // or the old value would stay.
    manager->GetElemAttribTypeValues(9999, element.AttrValues());
    EXPECT_TRUE(element.AttrValues().isEmpty()) << "an unknown type has no attributes";

    manager->GetElemAttribTypeValues(1001, element.AttrValues());
    ASSERT_EQ(element.AttrValues().size(), 1);
    // This copies the shared pointer, not the value: setting "green" through it below changes the
    // value that the element saves.
    const auto colour = element.AttrValues().first();
    EXPECT_EQ(colour->IdAttributeType(), 1017);
    EXPECT_FALSE(colour->IsModified());
    EXPECT_TRUE(colour->AttrValue().isNull());

    element.SetName(QStringLiteral("Scarf"));
    element.SetIdElementType(1001);
    element.SetIsActive(true);
    colour->SetAttrValue(QStringLiteral("green"));
    TResultRec result;
    manager->SaveElement(element, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    QVariant stored;
    manager->GetAttrTextOfElementByName(1001, QStringLiteral("Scarf"), stored, 1017);
    EXPECT_EQ(stored.toString(), QStringLiteral("green"));
}

// The list's custom value comes from the attribute the database names; a
// database that names none keeps attribute 357, and "0" switches it off.
TEST_F(DbElementManagerTest, ListCustomValueComesFromTheAttributeTheDatabaseNames) {
    TResultRec result;
    QSqlDatabase db = connection->Connection();
    // Bolt has 5 under attribute 357 and 9 under 1018, so the number that comes back tells which
    // attribute was read.
    TSqlScript::RunScript(db, R"(
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (357, 'Shelf', 11, 0, 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1018, 'Bin', 11, 0, 1, 0);
INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (5001, 'Bolt', 1001, 1, 0);
INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_INTEGER, IS_DELETED) VALUES (5001, 357, 5, 0);
INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_INTEGER, IS_DELETED) VALUES (5001, 1018, 9, 0);
COMMIT WORK;
)",
                          result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    struct Case {
        const char* configured; // nullptr: no key
        QVariant expected;
    };
    // Order matters: the case without a key must run first, since the later ones write the key and
    // it stays. " 0 " still switches the value off despite its blanks; "" and "shelf" are no
    // attribute IDs and fall back to 357, giving 5.
    const Case cases[] = {{nullptr, 5}, {"1018", 9}, {" 0 ", QVariant()}, {"", 5}, {"shelf", 5}};
    TManagerDbSettings settings(connection);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured ? c.configured : "no key");
        if (c.configured) {
            TItemConfigDb item(QString::fromLatin1(TServiceElement::CustomValueConfigKey));
            item.ValueStr = QString::fromLatin1(c.configured);
            ASSERT_TRUE(settings.SaveConfigDb(item));
        }
        // A new service per case keeps a setting read for an earlier key from being carried over.
        TServiceElement service;
        TElementList list;
        service.LoadElementList(1001, list, false, result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        ASSERT_EQ(list.size(), 1);
        // Null is compared separately because toInt turns Null into 0, which would hide the
        // difference between no value and a stored zero.
        EXPECT_EQ(list.first()->CustomValue().isNull(), c.expected.isNull());
        if (!c.expected.isNull()) {
            EXPECT_EQ(list.first()->CustomValue().toInt(), c.expected.toInt());
        }
    }
}
