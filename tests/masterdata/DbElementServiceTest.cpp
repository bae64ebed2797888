/*
 * Drives the custom-element service on a local Firebird database: elements with attribute values,
 * files and pictures are stored, loaded, deleted and downloaded. A helper builds the element in
 * memory, StoreElement writes what changed and puts the new IDs back into the same objects, and
 * LoadElement fills another object on which only the ID was set. Because the loaded object does
 * not show deleted rows or single columns, several tests also query the tables directly. A
 * temporary folder supplies the files to upload and receives the downloads.
 */
#include "cConnectionFb.h"
#include "cServiceCustomElement.h"
#include "support/FirebirdTestDb.h"
#include "uAttributeDataType.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uSqlScript.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace TDT = TAttributeDataType;

namespace {

// Two element types: 1001 with one attribute of every data type that holds a
// value plus a file and a picture attribute, 1002 with a text and an element
// link only (no files, no pictures). Attribute type ID = 1000 + data-type
// code for type 1001.
const char* kFixture = R"(
INSERT INTO ELEMENT_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (1001, 'Every type', 1, 0);
INSERT INTO ELEMENT_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (1002, 'Plain', 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1011, 'Int', 11, 0, 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1012, 'Num2', 12, 0, 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1013, 'Date', 13, 0, 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1014, 'DateTime', 14, 0, 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1015, 'Time', 15, 0, 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1016, 'Dict', 16, 5, 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1017, 'Short', 17, 0, 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1018, 'Long', 18, 0, 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1019, 'YesNo', 19, 0, 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1020, 'Files', 20, 0, 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1021, 'Link', 21, 1002, 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1022, 'Pictures', 22, 0, 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1024, 'Rtf', 24, 0, 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1027, 'Num4', 27, 0, 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1028, 'Num1', 28, 0, 1, 0);
INSERT INTO ELEMENT_ATTRIBUTE_TYPES (ID_ELEMENT_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, IS_DELETED)
SELECT 1001, ID, ID - 1010, 0 FROM ATTRIBUTE_TYPES WHERE ID BETWEEN 1011 AND 1028;
INSERT INTO ELEMENT_ATTRIBUTE_TYPES (ID_ELEMENT_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, IS_DELETED) VALUES (1002, 1017, 1, 0);
INSERT INTO ELEMENT_ATTRIBUTE_TYPES (ID_ELEMENT_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, IS_DELETED) VALUES (1002, 1021, 2, 0);
COMMIT WORK;
)";

// Builds an unsaved value as an element of that type would carry it. The code must be the data
// type the fixture gave the attribute, because the type decides which column the value goes into.
std::shared_ptr<TElemAttribTypeValue> NewValue(qint32 elementTypeId, qint32 attrTypeId, qint32 code) {
    auto value = std::make_shared<TElemAttribTypeValue>();
    value->SetIdElementType(elementTypeId);
    value->SetIdAttributeType(attrTypeId);
    value->SetIdDataType(code);
    value->SetName(QStringLiteral("attr %1").arg(attrTypeId));
    // Starts from Null rather than from zero or an empty text, so an attribute nobody filled in is
    // not stored as if it had a value.
    value->SetAttrValue(NullVariant());
    return value;
}

// A new element of type 1001 with an empty value for every attribute.
std::unique_ptr<TCustomElement> NewEveryTypeElement(const QString& name) {
    auto element = std::make_unique<TCustomElement>();
    element->SetName(name);
    element->SetIdElementType(1001);
    // These are the fifteen data types the fixture creates for type 1001; there is no attribute
    // 1023, 1025 or 1026. A code added here needs its attribute in the fixture script as well.
    for (qint32 code : {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 27, 28})
        element->AttrValues().append(NewValue(1001, 1000 + code, code));
    return element;
}

// Returns a pointer into the element, which stays the owner, so it may be used only as long as the
// element keeps the value. A missing attribute gives nullptr; the tests use the result unchecked
// and must ask only for attributes the element has.
TElemAttribTypeValue* ValueOf(TCustomElement& element, qint32 attrTypeId) {
    for (const auto& value : element.AttrValues())
        if (value->IdAttributeType() == attrTypeId)
            return value.get();
    return nullptr;
}

} // namespace

// Adds the two element types to the local database and gives each test its own service and its own
// folder.
class DbElementServiceTest : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // The base SetUp returns normally even after a failure or a skip, so both have to be asked
        // for before the connection is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        QSqlDatabase db = connection->Connection();
        TResultRec result;
        TSqlScript::RunScript(db, kFixture, result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        ASSERT_TRUE(files.isValid());
    }

    // Reads one number from the first row: a count, a flag or a single column. No row gives -1,
    // which keeps a missing row apart from a stored 0.
    qint32 Count(const QString& sql) {
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
        return query.next() ? query.value(0).toInt() : -1;
    }

    // An existing file of that name is replaced. The content is flushed and closed when the local
    // QFile goes out of scope, so it is complete on disk before the service reads it.
    QString WriteDiskFile(const QString& name, const QByteArray& content) {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    TServiceCustomElement service;
    // The folder and everything in it is removed together with the fixture.
    QTemporaryDir files;
};

// Every value-holding data type survives a save and a reload in its own
// column, with the column's rounding; empty values come back as Null, not as 0.
TEST_F(DbElementServiceTest, EveryDataTypeSavedAndReloaded) {
    // The value that goes in and the value expected back are kept apart, because some columns
    // round or trim.
    struct Case {
        qint32 code;
        QVariant stored;
        QVariant expected;
    };
    // Hours, minutes and seconds are all different from zero, so a column that loses the time of
    // day would be noticed.
    const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9));
    // Code 12 keeps two decimals (1.006 becomes 1.01), 27 keeps four (1.23456 becomes 1.2346) and
    // 28 keeps one (1.26 becomes 1.3). The short text loses its outer blanks. Codes 20 and 22 are
    // missing because files and pictures are not stored as values, and 24 is set separately below.
    const QList<Case> cases{
        {11, 42, 42},
        {12, 1.006, 1.01},
        {13, QDateTime(QDate(2024, 5, 6), QTime()), QDateTime(QDate(2024, 5, 6), QTime(0, 0))},
        {14, when, when},
        {15, QTime(7, 8, 9), QTime(7, 8, 9)},
        {16, 17, 17},
        {17, QStringLiteral("  short  "), QStringLiteral("short")},
        {18, QStringLiteral("long text"), QStringLiteral("long text")},
        {19, true, true},
        {21, 5, 5},
        {27, 1.23456, 1.2346},
        {28, 1.26, 1.3},
    };
    auto element = NewEveryTypeElement(QStringLiteral("Apple"));
    for (const Case& c : cases)
        ValueOf(*element, 1000 + c.code)->SetAttrValue(c.stored);
    // Formatted text has a setter of its own, since the value consists of the RTF source and a
    // plain text.
    ValueOf(*element, 1024)->SetAttrValueRTF(QStringLiteral("{\\rtf1 Hello\\par World}"));
    TResultRec result;
    service.StoreElement(*element, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // New elements get IDs above 300.
    ASSERT_GT(element->Id(), 300);
    // A successful save has to clear the modified marks of the element and its parts, or the next
    // save would send them again.
    EXPECT_FALSE(element->IsAnyModified());

    // Loading into a second object makes sure that the values compared below come from the
    // database and not from memory.
    TCustomElement loaded;
    loaded.SetId(element->Id());
    service.LoadElement(loaded, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(loaded.Name(), QStringLiteral("Apple"));
    EXPECT_EQ(loaded.IdElementType(), 1001);
    EXPECT_TRUE(loaded.IsActive());
    EXPECT_FALSE(loaded.IsAnyModified());
    // The file and picture attributes are listed as well, although they hold no value themselves.
    ASSERT_EQ(loaded.AttrValues().size(), 15);
    for (const Case& c : cases) {
        const QVariant got = ValueOf(loaded, 1000 + c.code)->AttrValue();
        // Doubles are compared with a small tolerance, dates and times by their own types. The
        // rest is compared as text, so it does not matter which integer type comes back for a 42.
        if (c.expected.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(got.toDouble(), c.expected.toDouble()) << "code " << c.code;
        else if (c.code == 13 || c.code == 14)
            EXPECT_EQ(got.toDateTime(), c.expected.toDateTime()) << "code " << c.code;
        else if (c.code == 15)
            EXPECT_EQ(got.toTime(), c.expected.toTime()) << "code " << c.code;
        else
            EXPECT_EQ(got.toString(), c.expected.toString()) << "code " << c.code;
    }
    // The second argument selects the form: false gives the plain text, true the RTF source.
    EXPECT_TRUE(loaded.GetAttrValueAsString(1024, false).contains(QStringLiteral("Hello")));
    EXPECT_TRUE(loaded.GetAttrValue(1024, true).toString().startsWith(QStringLiteral("{\\rtf1")));

    // Emptied again: every column goes back to Null, dates included.
    for (const Case& c : cases)
        ValueOf(loaded, 1000 + c.code)->SetAttrValue(NullVariant());
    // The values were loaded and already have rows, so this save exercises updating them rather
    // than inserting new ones.
    service.StoreElement(loaded, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    TCustomElement again;
    again.SetId(element->Id());
    service.LoadElement(again, result);
    ASSERT_TRUE(result.IsOk);
    // The text codes 17 and 18 are not in this list, so the test leaves open whether an emptied
    // text returns as Null or as an empty string.
    for (qint32 code : {11, 12, 13, 14, 15, 16, 19, 21, 27, 28})
        EXPECT_TRUE(ValueOf(again, 1000 + code)->AttrValue().isNull()) << "code " << code;
    // Asks the column itself, because a placeholder date written in place of Null might not be
    // visible through the loaded value.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ELEMENT_ATTR_VALUES where ID_ELEMENT = %1 and "
                                   "COALESCE(IS_DELETED, 0) = 0 and VALUE_DATE is not null")
                        .arg(element->Id())),
              0);
}

// A formatted text stored without RTF shows its plain text in both fields.
TEST_F(DbElementServiceTest, FormattedTextWithoutRtfShowsPlainTextTwice) {
    auto element = NewEveryTypeElement(QStringLiteral("Rtf"));
    TResultRec result;
    service.StoreElement(*element, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    QSqlQuery query(connection->Connection());
    // Fills only the plain-text column, behind the service's back. This works because the save
    // above wrote a row for the empty value too; without that row the update would change nothing
    // and the checks below would fail.
    ASSERT_TRUE(query.exec(QStringLiteral("update ELEMENT_ATTR_VALUES set VALUE_TEXT_500 = 'plain' "
                                          "where ID_ELEMENT = %1 and ID_ATTRIBUTE_TYPE = 1024")
                               .arg(element->Id())));
    TCustomElement loaded;
    loaded.SetId(element->Id());
    service.LoadElement(loaded, result);
    ASSERT_TRUE(result.IsOk);
    // The row has plain text but no RTF, so the plain text has to stand in for the formatted one.
    EXPECT_EQ(ValueOf(loaded, 1024)->AttrValue().toString(), QStringLiteral("plain"));
    EXPECT_EQ(ValueOf(loaded, 1024)->AttrValueRTF().toString(), QStringLiteral("plain"));
}

// Only what changed is sent: an unchanged element with one changed value
// writes that value alone.
TEST_F(DbElementServiceTest, OnlyModifiedPartsAreSent) {
    auto element = NewEveryTypeElement(QStringLiteral("Pear"));
    TResultRec result;
    service.StoreElement(*element, result);
    ASSERT_TRUE(result.IsOk);
    // Counted after the first save, so the second one has to update the existing row instead of
    // adding another.
    const qint32 rowsBefore = Count(QStringLiteral("select count(*) from ELEMENT_ATTR_VALUES"));
    // The element's name changes in the database behind the program's back;
    // a save without a header call must not put it back.
    QSqlQuery query(connection->Connection());
    ASSERT_TRUE(
        query.exec(QStringLiteral("update ELEMENTS set NAME = 'Renamed' where ID = %1").arg(element->Id())));
    ValueOf(*element, 1011)->SetAttrValue(7);
    service.StoreElement(*element, result);
    ASSERT_TRUE(result.IsOk);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ELEMENT_ATTR_VALUES")), rowsBefore);
    // Had the save sent the header as well, the name would be "Pear" again and this count would be
    // 0.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ELEMENTS where NAME = 'Renamed' and ID = %1")
                        .arg(element->Id())),
              1);
    // The row is looked up by the ID that the first save wrote back into the value object.
    EXPECT_EQ(Count(QStringLiteral("select VALUE_INTEGER from ELEMENT_ATTR_VALUES where ID = %1")
                        .arg(ValueOf(*element, 1011)->Id())),
              7);
}

// Files and pictures are stored with their content, come back without it,
// and download byte for byte; a type without file attributes never lists
// file rows.
TEST_F(DbElementServiceTest, FilesAndPicturesSavedReloadedAndDownloaded) {
    auto element = NewEveryTypeElement(QStringLiteral("With files"));
    auto file = std::make_shared<TElementFile>();
    file->SetName(QStringLiteral("notes.txt"));
    // The content is 12 bytes long, which is the file size expected after loading.
    file->SetFilePath(WriteDiskFile(QStringLiteral("notes.txt"), "file content"));
    file->SetIdAttributeType(1020);
    file->SetDescription(QStringLiteral("  my notes "));
    element->GetDataSourceFiles()->AddFile(file);
    auto picture = std::make_shared<TElementPicture>();
    picture->SetName(QStringLiteral("photo.jpg"));
    // The 3000 bytes are not a real image: the service stores what it is given and does not need
    // to decode it.
    picture->SetFilePath(WriteDiskFile(QStringLiteral("photo.jpg"), QByteArray(3000, 'p')));
    picture->SetIdAttributeType(1022);
    // The thumbnail is supplied by hand, since the service does not make one. "thumb" has five
    // bytes, which is the mini size set next.
    picture->LoadFromBytes("thumb");
    picture->SetFileMiniSize(5);
    element->GetDataSourcePictures()->AddPicture(picture);
    TResultRec result;
    service.StoreElement(*element, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // The service writes the new IDs into the same shared objects, and the downloads below depend
    // on them.
    ASSERT_GT(file->Id(), 0);
    ASSERT_GT(picture->Id(), 0);

    TCustomElement loaded;
    loaded.SetId(element->Id());
    service.LoadElement(loaded, result);
    ASSERT_TRUE(result.IsOk);
    ASSERT_EQ(loaded.Files().size(), 1);
    EXPECT_EQ(loaded.Files().at(0)->Name(), QStringLiteral("notes.txt"));
    // The blanks around the description were removed on the way into the database.
    EXPECT_EQ(loaded.Files().at(0)->Description(), QStringLiteral("my notes"));
    EXPECT_EQ(loaded.Files().at(0)->FileSize(), 12);
    ASSERT_EQ(loaded.Pictures().size(), 1);
    EXPECT_EQ(loaded.Pictures().at(0)->PictureBytes(), QByteArray("thumb"));
    EXPECT_EQ(loaded.Pictures().at(0)->FileSize(), 3000);

    QString path = files.filePath(QStringLiteral("out.bin"));
    // The first flag chooses between file and picture. With the second one false the copy goes to
    // exactly the path given.
    service.DownloadFile(file->Id(), path, result, false, false);
    ASSERT_TRUE(result.IsOk);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray("file content"));

    // A later save of the file (description only) keeps the stored content.
    loaded.Files().at(0)->SetDescription(QStringLiteral("changed"));
    // The loaded file has neither content nor a disk path. The save must take that as "content
    // unchanged", not as an empty file.
    service.StoreElement(loaded, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    QString picturePath = files.filePath(QStringLiteral("pic.bin"));
    service.DownloadFile(picture->Id(), picturePath, result, true, false);
    ASSERT_TRUE(result.IsOk);
    EXPECT_EQ(QFileInfo(picturePath).size(), 3000);
    service.DownloadFile(file->Id(), path, result, false, false);
    ASSERT_TRUE(out.seek(0));
    // A second QFile on the same path reads what the latest download left there.
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("file content"));

    // Type 1002 has no file attribute: a stray file row is never read.
    TCustomElement plain;
    plain.SetName(QStringLiteral("Plain one"));
    plain.SetIdElementType(1002);
    // An element without attribute values can be saved too.
    service.StoreElement(plain, result);
    ASSERT_TRUE(result.IsOk);
    QSqlQuery stray(connection->Connection());
    // The row carries the right element ID and is not deleted, so it would be listed if the
    // service looked for files of this element at all.
    ASSERT_TRUE(stray.exec(QStringLiteral("insert into ELEMENTS_FILES (ID_ELEMENT, NAME, IS_DELETED) "
                                          "values (%1, 'stray', 0)")
                               .arg(plain.Id())));
    TCustomElement plainLoaded;
    plainLoaded.SetId(plain.Id());
    service.LoadElement(plainLoaded, result);
    ASSERT_TRUE(result.IsOk);
    EXPECT_TRUE(plainLoaded.Files().isEmpty());
}

// A new file whose disk copy vanished fails the save: nothing is stored and
// the element is still new and modified, so a later save stores it whole.
TEST_F(DbElementServiceTest, VanishedNewFileFailsTheWholeSave) {
    // The element carries one ordinary value besides the file, so the test can see what happens to
    // parts that have nothing wrong with them.
    auto element = NewEveryTypeElement(QStringLiteral("Vanishing"));
    ValueOf(*element, 1017)->SetAttrValue(QStringLiteral("kept"));
    auto file = std::make_shared<TElementFile>();
    file->SetName(QStringLiteral("gone.txt"));
    const QString path = WriteDiskFile(QStringLiteral("gone.txt"), "x");
    file->SetFilePath(path);
    file->SetIdAttributeType(1020);
    element->GetDataSourceFiles()->AddFile(file);
    // The path stays set in the file object while the file itself is gone, as when a user deletes
    // it between choosing and saving.
    ASSERT_TRUE(QFile::remove(path));
    const qint32 elementsBefore = Count(QStringLiteral("select count(*) from ELEMENTS"));
    TResultRec result;
    service.StoreElement(*element, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(result.Info.isEmpty());
    // Whatever was written before the missing file was noticed has to be rolled back with it.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ELEMENTS")), elementsBefore);
    // The objects must be rolled back as well. With an ID or a cleared modified mark left behind,
    // the next save would treat rows that do not exist as stored and leave parts out.
    EXPECT_EQ(element->Id(), 0);
    EXPECT_EQ(ValueOf(*element, 1017)->Id(), 0);
    EXPECT_TRUE(ValueOf(*element, 1017)->IsModified());

    // The file returns under the same path, so the same element can be saved again without any
    // change to it.
    WriteDiskFile(QStringLiteral("gone.txt"), "back");
    service.StoreElement(*element, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // Exactly one row: the retry stored the value again, and the failed attempt left none behind.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ELEMENT_ATTR_VALUES where ID_ELEMENT = %1 and "
                                   "VALUE_TEXT_100 = 'kept'")
                        .arg(element->Id())),
              1);
}

// Names: found by exact name within the type; a second element of the same
// type and name is refused with the name in the message and nothing stored.
TEST_F(DbElementServiceTest, FoundByNameAndDuplicateNameRefused) {
    auto first = NewEveryTypeElement(QStringLiteral("Plum"));
    TResultRec result;
    service.StoreElement(*first, result);
    ASSERT_TRUE(result.IsOk);
    QList<qint32> ids;
    service.SelectIdsByName(1001, QStringLiteral("Plum"), result, ids);
    ASSERT_TRUE(result.IsOk);
    EXPECT_EQ(ids, QList<qint32>{first->Id()});
    // The name exists only under type 1001, so searching type 1002 must also clear the ID left in
    // the list by the search before.
    service.SelectIdsByName(1002, QStringLiteral("Plum"), result, ids);
    EXPECT_TRUE(ids.isEmpty());

    // Differs from the first name only in case and is still refused. The message repeats the new
    // spelling, not the stored one.
    auto second = NewEveryTypeElement(QStringLiteral("plum"));
    service.StoreElement(*second, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, QStringLiteral("Element named plum already exist in database!"));
    // The refused element remains new and modified, so it can be given another name and saved.
    EXPECT_EQ(second->Id(), 0);
    EXPECT_TRUE(second->IsModified());
}

// Delete flags the element and its parts; a referenced element is kept,
// inactive, with its values, and the result says so.
TEST_F(DbElementServiceTest, DeleteFlagsOrDeactivatesReferencedElement) {
    // The link attribute 1021 was created for elements of type 1002, so the target has to be of
    // that type.
    auto target = std::make_unique<TCustomElement>();
    target->SetName(QStringLiteral("Target"));
    target->SetIdElementType(1002);
    target->AttrValues().append(NewValue(1002, 1017, 17));
    // Gives the target one stored value, whose survival is checked after the refused delete.
    target->AttrValues().at(0)->SetAttrValue(QStringLiteral("code"));
    TResultRec result;
    service.StoreElement(*target, result);
    ASSERT_TRUE(result.IsOk);
    auto referrer = NewEveryTypeElement(QStringLiteral("Referrer"));
    // The link value is the target's ID; this row is what makes the target referenced.
    ValueOf(*referrer, 1021)->SetAttrValue(target->Id());
    service.StoreElement(*referrer, result);
    ASSERT_TRUE(result.IsOk);

    // The caller flags the element and its values. Whether they really are deleted is decided in
    // the save, which finds out about the reference.
    target->SetIsDeleted(true);
    for (const auto& value : target->AttrValues())
        value->SetIsDeleted(true);
    service.StoreElement(*target, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // Keeping the element counts as success, so the caller learns about it only from the message.
    EXPECT_EQ(result.InfoMessage, strtxtDeactivationMessage002());
    // The flag is taken back in the object too, so that memory and database agree.
    EXPECT_FALSE(target->IsDeleted());
    // Reads the flag itself. Count gives -1 for a missing row, so a 0 proves both that the element
    // was not deleted and that it is inactive.
    EXPECT_EQ(Count(QStringLiteral("select IS_ACTIVE from ELEMENTS where ID = %1 and IS_DELETED = 0")
                        .arg(target->Id())),
              0);
    // The value was flagged by the caller like the element, yet its row must remain.
    EXPECT_EQ(Count(QStringLiteral(
                        "select count(*) from ELEMENT_ATTR_VALUES where ID_ELEMENT = %1 and IS_DELETED = 0")
                        .arg(target->Id())),
              1);

    // Nothing links to the referrer, so this time the delete is carried out. The message left in
    // the result by the previous save has to be gone.
    referrer->SetIsDeleted(true);
    for (const auto& value : referrer->AttrValues())
        value->SetIsDeleted(true);
    service.StoreElement(*referrer, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_TRUE(result.InfoMessage.isEmpty());
    QList<qint32> ids;
    service.SelectIdsByName(1001, QStringLiteral("Referrer"), result, ids);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_EQ(Count(QStringLiteral(
                        "select count(*) from ELEMENT_ATTR_VALUES where ID_ELEMENT = %1 and IS_DELETED = 0")
                        .arg(referrer->Id())),
              0);

    // Loading a deleted element fails and resets the ID, so the caller is not left with an object
    // that looks like a stored one.
    TCustomElement gone;
    gone.SetId(referrer->Id());
    service.LoadElement(gone, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(gone.Id(), 0);
    EXPECT_TRUE(gone.AttrValues().isEmpty());
}

// Reads a single value by element and attribute ID without loading the whole element.
TEST_F(DbElementServiceTest, FirstAttrValueByDataType) {
    auto element = NewEveryTypeElement(QStringLiteral("Values"));
    ValueOf(*element, 1012)->SetAttrValue(2.5);
    TResultRec result;
    service.StoreElement(*element, result);
    ASSERT_TRUE(result.IsOk);
    service.LoadFirstAttrValue(element->Id(), 1012, result);
    ASSERT_TRUE(result.IsOk);
    EXPECT_DOUBLE_EQ(result.ValueVar.toDouble(), 2.5);
    // A file attribute has no value of its own and answers true instead, here even without a file
    // on the element.
    service.LoadFirstAttrValue(element->Id(), 1020, result);
    EXPECT_EQ(result.ValueVar, QVariant(true));
    // An attribute the element does not have is no error: the call succeeds with a Null value.
    service.LoadFirstAttrValue(element->Id(), 9999, result);
    EXPECT_TRUE(result.IsOk);
    EXPECT_TRUE(result.ValueVar.isNull());
    // Element ID 0 stands for an element not stored yet, and asking for its value is an error.
    service.LoadFirstAttrValue(0, 1012, result);
    EXPECT_FALSE(result.IsOk);
}

// A stored name never becomes a path as it stands: "../" parts are dropped
// and the copy lands in the chosen folder; an unknown ID leaves an existing
// file alone.
TEST_F(DbElementServiceTest, DownloadKeepsStoredNameInsideFolder) {
    auto element = NewEveryTypeElement(QStringLiteral("Names"));
    auto file = std::make_shared<TElementFile>();
    file->SetName(QStringLiteral("../../escape.txt"));
    file->SetFilePath(WriteDiskFile(QStringLiteral("src.txt"), "data"));
    file->SetIdAttributeType(1020);
    element->GetDataSourceFiles()->AddFile(file);
    TResultRec result;
    service.StoreElement(*element, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();

    // The folder is two levels deep on purpose. From a/b the stored name "../../escape.txt" would
    // lead exactly to the temporary root, where its absence is checked below.
    QDir(files.path()).mkpath(QStringLiteral("a/b"));
    QString path = files.filePath(QStringLiteral("a/b/ignored"));
    // With the last flag set, only the folder of the given path is used. The last part, "ignored",
    // is replaced by the cleaned stored name, and the path is returned changed.
    service.DownloadFile(file->Id(), path, result, false, true);
    ASSERT_TRUE(result.IsOk);
    EXPECT_EQ(path, files.filePath(QStringLiteral("a/b/escape.txt")));
    EXPECT_FALSE(QFileInfo::exists(files.filePath(QStringLiteral("escape.txt"))));

    QString existing = WriteDiskFile(QStringLiteral("keep.txt"), "keep");
    // No file has this ID. The service has to find that out before it opens the target for
    // writing, since opening would already empty the existing file.
    service.DownloadFile(999999, existing, result, false, false);
    EXPECT_FALSE(result.IsOk);
    QFile keep(existing);
    ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
    EXPECT_EQ(keep.readAll(), QByteArray("keep"));

    QString opened;
    // Replaces the call that hands the file to the desktop, so no program starts during the test.
    // The lambda refers to a local variable and must not be called after this test ends.
    service.ShellOpen = [&opened](const QString& p) {
        opened = p;
        return true;
    };
    // Copies the stored file into the temporary base folder and passes that copy to ShellOpen. The
    // "../" parts must be dropped from the name here as well.
    service.OpenStoredFile(file->Id(), false, result);
    ASSERT_TRUE(result.IsOk);
    EXPECT_TRUE(opened.startsWith(THelpFunctions::GetTempBaseFolder()));
    EXPECT_TRUE(opened.endsWith(QStringLiteral("/escape.txt")));
}
