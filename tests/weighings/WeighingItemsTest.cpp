/*
 * Pins down how the in-memory records of a weighing behave: the weighing, its photos and files,
 * its attribute values, and the scale object that holds them all. No database is used; the tests
 * set fields and look at the resulting texts, lists and modified flags. Since setting a field can
 * mark a record, many tests clear the flag just before the call they examine. The entries are
 * shared pointers, so comparing pointers tells a real copy from a shared one. Only the photo
 * renaming tests need files on disk.
 */
#include "cDataSourceFiles.h"
#include "cItemCustomElement.h"
#include "cItemCustomScaleWeighing.h"
#include "cItemWeighting.h"
#include "cItemWeightingAttribTypeValue.h"
#include "support/TempDataFolder.h"
#include "uAttributeDataType.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The defaults describe a new photo from the scale window: id 0 means not stored yet, and kind 0
// is the kind that RenamePhotoFiles works on.
TPhotoDBPtr MakePhoto(const QString& path, qint32 camera, qint32 id = 0, qint32 kind = 0) {
    auto photo = std::make_shared<TPhotoDB>();
    photo->SetFilePath(path);
    photo->SetCameraNbr(camera);
    photo->SetId(id);
    photo->SetPhotoType(kind);
    return photo;
}

// Renaming needs a file that exists, but its content is not read as a picture, so a few bytes do.
// Returning the path lets the call be nested in MakePhoto.
QString Touch(const QString& path) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("jpeg");
    return path;
}

TWeightingAttribTypeValuePtr MakeValue(qint32 attributeType, const QString& name, const QVariant& value,
                                       bool deleted = false) {
    auto item = std::make_shared<TWeightingAttribTypeValue>();
    item->SetIdAttributeType(attributeType);
    item->SetName(name);
    item->SetAttrValue(value);
    item->SetIsDeleted(deleted);
    return item;
}

// Builds the element's side of an attribute; FillAttributesFromElement pairs it with a weighing
// value through the attribute type id.
TElemAttribTypeValuePtr MakeElementValue(qint32 attributeType, const QVariant& value, bool deleted = false) {
    auto item = std::make_shared<TElemAttribTypeValue>();
    item->SetIdAttributeType(attributeType);
    item->SetAttrValue(value);
    item->SetIsDeleted(deleted);
    return item;
}

} // namespace

TEST(WeighingRecord, AlibiTextJoinsTheNumbersThatAreSet) {
    struct Case {
        qint32 first, second;
        const char* text;
    };
    // Zero means that a number is not set, so the comma appears only when both are there: 5 and 7
    // give "5, 7", 0 and 7 give "7".
    for (const Case& c : {Case{0, 7, "7"}, Case{5, 7, "5, 7"}, Case{0, 0, ""}, Case{5, 0, "5"}}) {
        TWeighting weighing;
        weighing.SetAlibiNbr(c.first);
        weighing.AlibiNbr2 = c.second;
        EXPECT_EQ(weighing.GetAlibiText(), QString::fromLatin1(c.text)) << c.first << "," << c.second;
    }
}

TEST(WeighingRecord, WeightsAlwaysMarkModifiedOtherFieldsOnlyOnChange) {
    TWeighting weighing;
    weighing.SetIdScale(4);
    weighing.SetValueNet(10);
    // Clearing the flag here leaves the repeated calls below as the only possible cause of a mark.
    weighing.SetIsModified(false);
    weighing.SetIdScale(4);
    EXPECT_FALSE(weighing.IsModified());
    // The net value is 10 already, yet setting it again marks the record, unlike the scale id
    // above.
    weighing.SetValueNet(10);
    EXPECT_TRUE(weighing.IsModified());
}

TEST(WeighingRecord, CopyIsDeepForDetailsAndPacksAndEmptyForPhotosAndHistory) {
    TCustomWeighting source;
    source.SetNbr(QStringLiteral("3/2026"));
    source.SetValueGross(1200);
    auto detail = std::make_shared<TWeightingDetail>();
    detail->Value1 = 1.5;
    source.Details.append(detail);
    source.PackChannels.append(std::make_shared<TPackChannels>(2));
    source.Photos.append(MakePhoto(QStringLiteral("/tmp/a.jpg"), 1));
    source.Pictures.append(std::make_shared<TFilePicture>());
    // Each list gets one entry, so an empty list in the copy means it was left out on purpose and
    // not that there was nothing to copy.
    source.History.append(std::make_shared<TWeightingHistoryItem>());
    source.IdLastSavedWeighing = 77;

    TCustomWeighting copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.Nbr(), QStringLiteral("3/2026"));
    EXPECT_EQ(copy.IdLastSavedWeighing, 77);
    ASSERT_EQ(copy.Details.size(), 1);
    // A different pointer with the same Value1 shows that the detail was duplicated; a shared one
    // would let an edit of the copy change the source.
    EXPECT_NE(copy.Details.first().get(), detail.get());
    EXPECT_DOUBLE_EQ(copy.Details.first()->Value1, 1.5);
    ASSERT_EQ(copy.PackChannels.size(), 1);
    EXPECT_EQ(copy.PackChannels.first()->PackNr, 2);
    EXPECT_TRUE(copy.Photos.isEmpty());
    EXPECT_TRUE(copy.Pictures.isEmpty());
    EXPECT_TRUE(copy.History.isEmpty());
    // The history's grid source has to agree with the emptied list and offer no rows.
    EXPECT_EQ(copy.HistorySource().rowCount(), 0);
}

TEST(WeighingRecord, ResetForNewWeighingKeepsTheModifiedFlag) {
    TCustomWeighting weighing;
    weighing.SetId(12);
    weighing.SetWeighingKind(TWeighting::KindDouble);
    weighing.SetWgtIdent(QStringLiteral("TRUCK"));
    weighing.Details.append(std::make_shared<TWeightingDetail>());
    // The reset changes the id, the kind and the identifier, but a flag cleared beforehand must
    // still be clear afterwards.
    weighing.SetIsModified(false);
    weighing.ResetForNewWeighing();
    EXPECT_EQ(weighing.Id(), 0);
    EXPECT_EQ(weighing.WeighingKind(), TWeighting::KindSingle);
    EXPECT_TRUE(weighing.WgtIdent().isEmpty());
    EXPECT_TRUE(weighing.Details.isEmpty());
    EXPECT_FALSE(weighing.IsModified());
}

TEST(WeighingRecord, RenamesOnlyNewScaleWindowPhotosWithSafeNames) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    TCustomWeighting weighing;
    // Of the four photos only this one can be renamed: it has id 0, the default kind and a free
    // target name. The next has an id, the third is of another kind, and the last finds its target
    // name taken.
    auto fresh = MakePhoto(Touch(folder + QStringLiteral("cam1.jpg")), 1);
    auto stored = MakePhoto(Touch(folder + QStringLiteral("stored.jpg")), 1, 9);
    auto firstPass = MakePhoto(Touch(folder + QStringLiteral("pass.jpg")), 2, 0, TPhotoDB::FirstPassOrTare);
    auto blocked = MakePhoto(Touch(folder + QStringLiteral("cam3.jpg")), 3);
    // This is the name that the photo of camera 3 would get, so its renaming runs into an existing
    // file.
    Touch(folder + QStringLiteral("17_2026_3_A_B_C.jpg"));
    weighing.Photos = {fresh, stored, firstPass, blocked};

    // "/" and ".." cannot leave the folder, control characters are dropped.
    EXPECT_EQ(
        weighing.RenamePhotoFiles(QStringLiteral("17/2026"), QStringLiteral("A/B"), QStringLiteral("C\n")),
        0);
    // The name is built from the number, the camera and the two texts: 17/2026 becomes 17_2026,
    // then 1, then A/B as A_B, then C without its line break.
    EXPECT_EQ(fresh->FilePath(), folder + QStringLiteral("17_2026_1_A_B_C.jpg"));
    EXPECT_TRUE(QFile::exists(fresh->FilePath()));
    EXPECT_EQ(stored->FilePath(), folder + QStringLiteral("stored.jpg"));
    EXPECT_EQ(firstPass->FilePath(), folder + QStringLiteral("pass.jpg"));
    // An existing target leaves the photo as it was.
    EXPECT_EQ(blocked->FilePath(), folder + QStringLiteral("cam3.jpg"));
}

TEST(WeighingRecord, PhotoTextsFromOperatorsAreCappedAndNeverPathParts) {
    QTemporaryDir dir;
    TCustomWeighting weighing;
    auto photo = MakePhoto(Touch(dir.path() + QStringLiteral("/p.jpg")), 1);
    weighing.Photos = {photo};
    // The text is 209 characters long and starts with steps to a parent folder, so one call tests
    // both the length limit and the folder.
    weighing.RenamePhotoFiles(QStringLiteral("5"),
                              QStringLiteral("../../etc") + QString(200, QLatin1Char('x')), QString());
    const QFileInfo renamed(photo->FilePath());
    EXPECT_EQ(renamed.absolutePath(), QDir(dir.path()).absolutePath());
    // The limit of 60 counts the whole file name, extension included.
    EXPECT_LE(renamed.fileName().size(), 60);
    EXPECT_TRUE(renamed.exists());
}

TEST(WeighingAttributeValue, ShortNameCutsNamesLongerThan21) {
    TWeightingAttribTypeValue value;
    value.SetName(QString(21, QLatin1Char('a')));
    EXPECT_EQ(value.ShortName(), QString(21, QLatin1Char('a')));
    value.SetName(QString(22, QLatin1Char('b')));
    // A name of 22 characters keeps its first 18 and gets three dots, which makes 21 again, the
    // longest name that is shown uncut.
    EXPECT_EQ(value.ShortName(), QString(18, QLatin1Char('b')) + QStringLiteral("..."));
}

TEST(WeighingAttributeValue, ValueTextsByDataType) {
    struct Case {
        qint32 type;
        qint32 attribute;
        QVariant value;
        QString text;
    };
    // The attribute id matters as well as the type: under type 27 the same number is formatted
    // with 3 for attribute 62 and with 4 for 63. 30 December 1899 counts as no date and gives an
    // empty text. A null is empty for each type tried, so an unset yes/no value does not read as
    // "false". Expected numbers come from the same helper as the locale's decimal sign may vary.
    const QList<Case> cases = {
        {19, 1000, 1, strtxtBoolAsTextTrue()},
        {19, 1000, 0, strtxtBoolAsTextFalse()},
        {11, 1000, 42, QStringLiteral("42")},
        {27, 62, 1.23456, THelpFunctions::FloatToStrDec(3, 1.23456)},
        {27, 63, 1.23456, THelpFunctions::FloatToStrDec(4, 1.23456)},
        {28, 1000, 2.25, THelpFunctions::FloatToStrDec(1, 2.25)},
        {13, 1000, QDate(1899, 12, 30), QString()},
        {17, 1000, NullVariant(), QString()},
        {12, 1000, NullVariant(), QString()},
        {19, 1000, NullVariant(), QString()},
    };
    for (const Case& c : cases) {
        TWeightingAttribTypeValue value;
        value.SetIdDataType(c.type);
        value.SetIdAttributeType(c.attribute);
        value.SetAttrValue(c.value);
        EXPECT_EQ(value.AttrValueAsString(), c.text) << c.type << " " << c.attribute;
    }
}

TEST(WeighingAttributeValue, EqualValueNeitherMarksNorNotifies) {
    TWeightingAttribType type;
    type.LoadHasTare(true);
    TWeightingAttribTypeValue value;
    value.AssignFromAttribType(type);
    int calls = 0;
    // Counts the notifications, so that a change can be told from a call that had no effect.
    value.OnValueChanged = [&calls](TWeightingAttribTypeValue*) { ++calls; };
    value.SetAttrValue(5);
    EXPECT_EQ(calls, 1);
    value.SetIsModified(false);
    // The value is 5 already, so this call does not notify; the null that follows is a real change
    // and brings the count to 2.
    value.SetAttrValue(5);
    value.SetAttrValue(NullVariant());
    value.SetIsModified(false);
    // A plain empty QVariant equals the NullVariant already held, so the count stays at 2 and the
    // flag just cleared stays clear.
    value.SetAttrValue(QVariant());
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(value.IsModified());
}

TEST(Files, DescriptionComparesTrimmedButStoresAsGiven) {
    TFile file;
    file.SetDescription(QStringLiteral("x"));
    file.SetIsModified(false);
    // The new text is trimmed for the comparison: " x" becomes "x", equals the stored text and is
    // dropped, so the stored text does not gain the blank.
    file.SetDescription(QStringLiteral(" x"));
    EXPECT_FALSE(file.IsModified());
    EXPECT_EQ(file.Description(), QStringLiteral("x"));

    TFile other;
    other.SetDescription(QStringLiteral("x "));
    other.SetIsModified(false);
    // Only the new text is trimmed, not the stored one: "x" is compared with "x ", they differ,
    // and the record is marked although the same text was set again.
    other.SetDescription(QStringLiteral("x "));
    EXPECT_TRUE(other.IsModified());
    EXPECT_EQ(other.Description(), QStringLiteral("x "));
}

TEST(Files, PictureLoadsAWholeStreamAndAnEmptyOneClearsIt) {
    TFilePicture picture;
    QByteArray bytes("abcdef");
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    // Starting in the middle shows that loading takes the whole stream and not just the rest,
    // which would be "def".
    stream.seek(3);
    picture.LoadFromStream(stream);
    EXPECT_EQ(picture.PictureBytes(), QByteArray("abcdef"));
    EXPECT_EQ(picture.PictureStream().readAll(), QByteArray("abcdef"));

    QByteArray none;
    QBuffer empty(&none);
    empty.open(QIODevice::ReadOnly);
    // Loading an empty stream must remove the earlier picture and not leave its six bytes behind.
    picture.LoadFromStream(empty);
    EXPECT_TRUE(picture.PictureBytes().isEmpty());
    EXPECT_EQ(picture.PictureStream().size(), 0);
}

TEST(Files, GridSourcesGiveNothingOutsideTheListAndDeleteByFlag) {
    TFilePictureList pictures;
    // The source works on the caller's list through the pointer, so the list has to outlive it,
    // and changes can be checked directly in pictures.
    TDataSourcePictures source(&pictures);
    auto picture = std::make_shared<TFilePicture>();
    picture->SetId(5);
    // The return value is the row of the new entry, 0 for the first.
    EXPECT_EQ(source.AddPicture(picture), 0);
    EXPECT_EQ(source.GetPicture(-1), nullptr);
    // With one entry, row 1 is the first past the end; both it and -1 give null instead of reading
    // outside the list.
    EXPECT_EQ(source.GetPicture(1), nullptr);
    EXPECT_EQ(source.GetPicture(0), picture);
    // Deleting sets a flag and keeps the entry, so the list still has one element and row numbers
    // do not shift.
    EXPECT_TRUE(source.DeleteRecord(0));
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_TRUE(pictures.first()->IsDeleted());
    EXPECT_TRUE(source.IsModified());

    TFileList files;
    TDataSourceFiles fileSource(&files);
    fileSource.AddFile(std::make_shared<TFile>());
    fileSource.SetValue(0, 3, QStringLiteral("note"));
    // An empty value in column 6 must not turn into a deletion.
    fileSource.SetValue(0, 6, QVariant());
    EXPECT_EQ(files.first()->Description(), QStringLiteral("note"));
    EXPECT_FALSE(files.first()->IsDeleted());
    EXPECT_EQ(fileSource.GetFile(1), nullptr);
}

TEST(RuntimeScaleWeighing, ClearingTheWeighingEmptiesValuesAndPhotos) {
    TCustomScaleWeighing scale;
    auto value = std::make_shared<TWeightingAttribTypeValue>();
    value->SetIdAttributeType(9);
    value->SetId(44);
    value->SetAttrValue(3);
    scale.ListAttributeValues.append(value);
    // The photo's file need not exist, because only the list entry is checked.
    scale.WeightingItem.Photos.append(MakePhoto(QStringLiteral("x.jpg"), 1));
    EXPECT_EQ(scale.FindAttributeValue(9), value);
    EXPECT_EQ(scale.FindAttributeValue(10), nullptr);
    scale.ClearCurrentWeighing();
    // The test still holds its own pointer, so it sees that the value object itself was emptied.
    // Its id goes back to 0, and the clearing does not leave it marked as modified.
    EXPECT_TRUE(value->AttrValue().isNull());
    EXPECT_EQ(value->Id(), 0);
    EXPECT_FALSE(value->IsModified());
    EXPECT_TRUE(scale.WeightingItem.Photos.isEmpty());
}

TEST(RuntimeScaleWeighing, TheWeighingFollowsTheScalesId) {
    TCustomScaleWeighing scale;
    // With the flag cleared, the mark found below can only come from SetId, which passes the new
    // id on to the weighing.
    scale.WeightingItem.SetIsModified(false);
    scale.SetId(12);
    EXPECT_EQ(scale.WeightingItem.IdScale(), 12);
    EXPECT_TRUE(scale.WeightingItem.IsModified());
}

TEST(RuntimeScaleWeighing, CopiesOfValuesAreIndependentAndAnEmptySourceEmptiesTheList) {
    TCustomScaleWeighing source;
    source.ListAttributeValues << MakeValue(5, QStringLiteral("Driver"), QStringLiteral("Jan"))
                               << MakeValue(6, QStringLiteral("Plate"), QStringLiteral("WX 1"));
    source.WeightingItem.SetValueGross(10);
    TCustomScaleWeighing copy;
    copy.CopyFrom(source);
    ASSERT_EQ(copy.ListAttributeValues.size(), 2);
    EXPECT_EQ(copy.ListAttributeValues[1]->AttrValue().toString(), QStringLiteral("WX 1"));
    EXPECT_NE(copy.ListAttributeValues[1], source.ListAttributeValues[1]);
    EXPECT_DOUBLE_EQ(copy.WeightingItem.ValueGross(), 10);
    // Changing the copy's value must leave "Jan" in the source, which would fail if both lists
    // shared the object.
    copy.ListAttributeValues[0]->SetAttrValue(QStringLiteral("Ola"));
    EXPECT_EQ(source.ListAttributeValues[0]->AttrValue().toString(), QStringLiteral("Jan"));

    // The source here has no values, and the two entries in the copy must go: the list is
    // replaced, not merged.
    copy.CopyAttributeValuesFrom(TCustomScaleWeighing());
    EXPECT_TRUE(copy.ListAttributeValues.isEmpty());
}

TEST(RuntimeScaleWeighing, ValuesAreFoundByTheirExactName) {
    TCustomScaleWeighing scale;
    // The two names differ only by a leading blank, so a lookup that trimmed its text could not
    // tell type 5 from type 6. Case counts too, and an empty or blank name finds nothing.
    scale.ListAttributeValues << MakeValue(5, QStringLiteral("Driver"), QVariant())
                              << MakeValue(6, QStringLiteral(" Driver"), QVariant());
    EXPECT_EQ(scale.FindAttributeValueByName(QStringLiteral("  ")), nullptr);
    EXPECT_EQ(scale.FindAttributeValueByName(QString()), nullptr);
    EXPECT_EQ(scale.FindAttributeValueByName(QStringLiteral(" Driver"))->IdAttributeType(), 6);
    EXPECT_EQ(scale.FindAttributeValueByName(QStringLiteral("Driver"))->IdAttributeType(), 5);
    EXPECT_EQ(scale.FindAttributeValueByName(QStringLiteral("driver")), nullptr);
}

TEST(RuntimeScaleWeighing, ValuesAreFilledFromAnElementExceptExcludedAndDeletedOnes) {
    TCustomScaleWeighing scale;
    // Each value tests one rule: 3 and 4 are filled, 5 is excluded by the call, 6 is deleted on
    // the weighing's side, and 7 has no counterpart in the element.
    scale.ListAttributeValues << MakeValue(3, QStringLiteral("Address"), QStringLiteral("old"))
                              << MakeValue(4, QStringLiteral("City"), QStringLiteral("old"))
                              << MakeValue(5, QStringLiteral("Excluded"), QStringLiteral("kept"))
                              << MakeValue(6, QStringLiteral("Deleted"), QStringLiteral("kept"), true)
                              << MakeValue(7, QStringLiteral("Missing"), QStringLiteral("old"));
    TCustomElement element;
    // Attribute 3 appears twice, the deleted entry first; the search has to pass over "gone" and
    // go on to "Field Road 1".
    element.AttrValues() << MakeElementValue(3, QStringLiteral("gone"), true)
                         << MakeElementValue(3, QStringLiteral("Field Road 1"))
                         << MakeElementValue(4, QStringLiteral("Radom"))
                         << MakeElementValue(5, QStringLiteral("x"))
                         << MakeElementValue(6, QStringLiteral("y"));
    // The set holds attribute type ids to leave alone, so value 5 keeps its text although the
    // element offers "x".
    scale.FillAttributesFromElement(element, {5});
    EXPECT_EQ(scale.ListAttributeValues[0]->AttrValue().toString(), QStringLiteral("Field Road 1"));
    EXPECT_EQ(scale.ListAttributeValues[1]->AttrValue().toString(), QStringLiteral("Radom"));
    EXPECT_EQ(scale.ListAttributeValues[2]->AttrValue().toString(), QStringLiteral("kept"));
    EXPECT_EQ(scale.ListAttributeValues[3]->AttrValue().toString(), QStringLiteral("kept"));
    // A value that the element does not have is emptied and does not keep "old", so data from an
    // earlier element cannot stay behind.
    EXPECT_TRUE(scale.ListAttributeValues[4]->AttrValue().isNull());
}
