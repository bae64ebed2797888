/*
 * Checks the rules of item attributes on objects built in memory: which texts name an Excel
 * column, how a data type code selects storage column and stored value, when setters mark an
 * object modified, and how element types pass ids on and copy themselves. The modified flag is a
 * shared thread through the later tests. A setter raises it on a real change, so a test that
 * expects a particular state clears it after preparing its objects and before the step under test.
 */
#include "cItemElementType.h"
#include "uAttributeDataType.h"
#include "uResultRec.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

struct ExcelColumnCase {
    const char* Text;
    qint32 Expected;
};

class ExcelColumnNumber : public ::testing::TestWithParam<ExcelColumnCase> {};

// A column is one or two letters, trimmed and read without regard to case, in base 26 with A as 1:
// " ab " gives 1 * 26 + 2 = 28 and "az" gives 26 + 26 = 52, the highest accepted. "BA" would be 53
// and gives 0, the same answer as for empty text, digits or three letters.
TEST_P(ExcelColumnNumber, ReadsOnlyColumnsAToAz) {
    TExportAttributeType row;
    row.SetExportExcelColumn(QString::fromLatin1(GetParam().Text));
    EXPECT_EQ(row.GetExcelColumnNumber(), GetParam().Expected) << GetParam().Text;
}

INSTANTIATE_TEST_SUITE_P(Columns, ExcelColumnNumber,
                         ::testing::Values(ExcelColumnCase{" ab ", 28}, ExcelColumnCase{"", 0},
                                           ExcelColumnCase{"BA", 0}, ExcelColumnCase{"az", 52},
                                           ExcelColumnCase{"A", 1}, ExcelColumnCase{"z", 26},
                                           ExcelColumnCase{"A1", 0}, ExcelColumnCase{"7", 0},
                                           ExcelColumnCase{"AAA", 0}, ExcelColumnCase{"Ä", 0}));

// Code 0, which IsKnown refuses in the next test, still answers true here, so CanBeUnique says
// nothing about whether a code is valid.
TEST(AttributeDataType, UniqueOnlyForPlainValues) {
    for (qint32 code : {16, 19, 20, 21, 22, 24}) {
        TAttributeType type;
        type.SetIdDataType(code);
        EXPECT_FALSE(type.CanBeUnique()) << code;
    }
    for (qint32 code : {0, 11, 12, 13, 14, 15, 17, 18, 27, 28}) {
        TAttributeType type;
        type.SetIdDataType(code);
        EXPECT_TRUE(type.CanBeUnique()) << code;
    }
}

// The known codes lie between 11 and 28 with holes at 23, 25 and 26, so a plain range check would
// accept three codes too many; 10 and 29 probe the two ends.
TEST(AttributeDataType, KnownCodesSkipTheWeightUnits) {
    for (qint32 code : {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 27, 28})
        EXPECT_TRUE(TAttributeDataType::IsKnown(code)) << code;
    for (qint32 code : {0, 10, 23, 25, 26, 29})
        EXPECT_FALSE(TAttributeDataType::IsKnown(code)) << code;
}

// An empty Column stands for a code that has no storage column, and a null Stored means that the
// value must come back as Null.
struct StorageCase {
    qint32 Code;
    QVariant Value;
    QString Column;
    QVariant Stored;
};

// Reals are rounded by code: 12 keeps two decimals (1.23456 becomes 1.23), 27 four and 28 one
// (1.26 becomes 1.3). The id codes 16 and 21 turn 0 or a negative id into Null, so that no
// reference to a missing row is stored, and the boolean of code 19 is stored as the integer 1.
TEST(AttributeDataType, StorageColumnAndValueByCode) {
    const QVariant null = NullVariant();
    const QList<StorageCase> cases = {
        {11, 42, "value_integer", 42},
        {12, 1.23456, "value_float", 1.23},
        {27, 1.234567, "value_float", 1.2346},
        {28, 1.26, "value_float", 1.3},
        {13, QDate(2024, 2, 29), "value_date", QDate(2024, 2, 29)},
        {16, 0, "value_id_dict_item", null},
        {16, 25, "value_id_dict_item", 25},
        {21, -3, "value_id_element", null},
        // Trimmed, never cut: a text longer than its column is refused before.
        {17, QString("  x%1  ").arg(QString(120, 'y')), "value_text_100",
         QString("x%1").arg(QString(120, 'y'))},
        {18, "  long  ", "value_text_500", "long"},
        {19, true, "value_boolean", 1},
        {20, 7, "", null},
        {22, 7, "", null},
        {24, " {\\rtf1 x} ", "value_rtf", "{\\rtf1 x}"},
        {12, null, "value_float", null},
    };
    for (const StorageCase& c : cases) {
        EXPECT_EQ(TAttributeDataType::StorageColumn(c.Code), c.Column) << c.Code;
        const QVariant stored = TAttributeDataType::StorageValue(c.Code, c.Value);
        // Nulls are tested with isNull because two null variants of different types need not
        // compare equal.
        if (c.Stored.isNull())
            EXPECT_TRUE(stored.isNull()) << c.Code << " " << c.Value.toString().toStdString();
        else
            EXPECT_EQ(stored, c.Stored) << c.Code << " " << c.Value.toString().toStdString();
    }
}

TEST(AttributeType, SettersMarkModifiedOnlyOnChange) {
    TAttributeType type;
    type.SetIsModified(false);
    // These three writes repeat what a new type already holds (active, data type 0, no sum), so
    // the flag has to stay down.
    type.SetIsActive(true);
    type.SetIdDataType(0);
    type.SetIsSum(false);
    EXPECT_FALSE(type.IsModified());
    type.SetIdKind(4);
    EXPECT_TRUE(type.IsModified());

    TExportAttributeType row;
    row.SetExportExcelColumn("b");
    row.SetIsModified(false);
    row.SetExportExcelColumn("B"); // texts compare case-sensitively
    EXPECT_TRUE(row.IsModified());
}

// The callback counter and the modified flag are followed side by side: 5 raises the count to 1, 0
// to 2 and going back to Null to 3, while repeated values leave both alone.
TEST(ElemAttribTypeValue, ChangesFireOnlyOnARealChange) {
    TElemAttribTypeValue value;
    value.SetIsModified(false);
    int fired = 0;
    value.OnValueChanged = [&fired](TElemAttribTypeValue*) { ++fired; };

    value.SetAttrValue(NullVariant());
    // A typed null and an invalid variant count as the same empty value.
    value.SetAttrValue(QVariant());
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(value.IsModified());

    value.SetAttrValue(5);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(value.IsModified());

    value.SetIsModified(false);
    value.SetAttrValue(5);
    // 5 and 5.0 are equal although their variant types differ, so a control that returns a real
    // for an integer causes no change.
    value.SetAttrValue(5.0);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(value.IsModified());

    value.SetAttrValue(0); // 0 is a value, not Null
    EXPECT_EQ(fired, 2);
    value.SetAttrValue(NullVariant());
    EXPECT_EQ(fired, 3);

    value.SetIsModified(false);
    // The RTF text marks the object modified but does not fire OnValueChanged, which belongs to
    // the plain value.
    value.SetAttrValueRTF("{\\rtf1}");
    EXPECT_TRUE(value.IsModified());
    EXPECT_EQ(fired, 3);
}

TEST(ElemAttribTypeValue, BindsThroughPropertyNames) {
    TElemAttribTypeValue value;
    // QObject::setProperty returns false for an undeclared name and merely adds a dynamic
    // property, so this catches a property that was renamed or removed.
    ASSERT_TRUE(value.setProperty("AttrValue", QVariant(12)));
    EXPECT_EQ(value.AttrValue(), QVariant(12));
    EXPECT_EQ(value.property("AttrValue"), QVariant(12));
}

std::shared_ptr<TElemAttribType> Attribute(qint32 id) {
    auto attribute = std::make_shared<TElemAttribType>();
    attribute->SetId(id);
    attribute->SetIdElementType(7);
    // Cleared last, because the setters above may raise it.
    attribute->SetIsModified(false);
    return attribute;
}

TEST(ElementType, NewIdReachesEveryAttribute) {
    TElementType type;
    type.SetId(7);
    for (qint32 id : {11, 12, 13})
        type.Attributes().append(Attribute(id));
    // Attribute() has already cleared the rows; with the type cleared too, flags found after SetId
    // can only come from SetId.
    type.SetIsModified(false);

    type.SetId(400);

    EXPECT_TRUE(type.IsModified());
    for (const TElemAttribTypePtr& attribute : type.Attributes()) {
        EXPECT_EQ(attribute->IdElementType(), 400);
        EXPECT_TRUE(attribute->IsModified());
    }
}

// The order flag is raised on the source on purpose, to show that CopyFrom does not carry it over.
TEST(ElementType, CopyIsDeepAndStartsWithoutOrderChange) {
    TElementType source;
    source.SetId(9);
    source.SetName("Pallets");
    source.Attributes().append(Attribute(21));
    source.Attributes().append(Attribute(22));
    source.SetIsOrderChanged(true);
    source.SetIsModified(false);

    TElementType copy;
    copy.CopyFrom(source);

    EXPECT_EQ(copy.Id(), 9);
    EXPECT_EQ(copy.Name(), "Pallets");
    EXPECT_FALSE(copy.IsModified());
    EXPECT_FALSE(copy.IsOrderChanged());
    ASSERT_EQ(copy.Attributes().size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(copy.Attributes().at(i).get(), source.Attributes().at(i).get());
        EXPECT_EQ(copy.Attributes().at(i)->Id(), source.Attributes().at(i)->Id());
    }
    // Writing through the copy shows that the rows are separate objects, not just separate lists.
    copy.Attributes().at(0)->SetName("changed");
    EXPECT_NE(source.Attributes().at(0)->Name(), "changed");
}

// The value takes the attribute's description but not its id: 55 becomes 0, as for a row not yet
// stored. It starts unmodified with a Null value, so preparing it does not count as an edit.
TEST(ElemAttribType, PreparedValueIsNotModified) {
    TElemAttribType attribute;
    attribute.SetId(55);
    attribute.SetIdElementType(2);
    attribute.SetIdAttributeType(16);
    attribute.SetIdDataType(16);
    attribute.SetIdKind(5);
    attribute.SetName("Unit");

    TElemAttribTypeValue value;
    value.AssignFromAttribType(attribute);

    EXPECT_FALSE(value.IsModified());
    EXPECT_EQ(value.Id(), 0);
    EXPECT_EQ(value.IdElementType(), 2);
    EXPECT_EQ(value.IdAttributeType(), 16);
    EXPECT_EQ(value.IdDataType(), 16);
    EXPECT_EQ(value.IdKind(), 5);
    EXPECT_EQ(value.Name(), "Unit");
    EXPECT_TRUE(value.AttrValue().isNull());
}

} // namespace
