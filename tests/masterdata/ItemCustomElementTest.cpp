/*
 * Exercises an element together with the lists it owns: attribute values, pictures and activities.
 * The tests fill these lists directly or through the activity data source, then ask the element
 * for a value, a modified state or a move. Deleted rows stay in their lists, so look-up and
 * numbering have to pass over them.
 */
#include "cItemCustomElement.h"
#include "cItemElement.h"
#include "uResultRec.h"

#include <gtest/gtest.h>

namespace {

// The flag is cleared after the setters, so the value looks like a loaded one.
TElemAttribTypeValuePtr Value(qint32 attrTypeId, const QVariant& value, const QVariant& rtf = QVariant()) {
    auto v = std::make_shared<TElemAttribTypeValue>();
    v->SetIdAttributeType(attrTypeId);
    v->SetAttrValue(value);
    v->SetAttrValueRTF(rtf);
    v->SetIsModified(false);
    return v;
}

} // namespace

// A cleared element differs from a new one: it is inactive, so code that reuses it has to switch
// it on again.
TEST(ItemCustomElementTest, NewIsActiveClearLeavesInactive) {
    TCustomElement element;
    EXPECT_TRUE(element.IsActive());
    EXPECT_TRUE(element.IsModified());
    element.SetIdElementType(2);
    element.AttrValues().append(Value(6, QStringLiteral("A1")));
    element.Clear();
    EXPECT_FALSE(element.IsActive());
    EXPECT_EQ(element.IdElementType(), 0);
    EXPECT_TRUE(element.AttrValues().isEmpty());
}

// The first live value of an attribute type decides; RTF only when asked for
// and not empty; absent attributes give the default or "".
TEST(ItemCustomElementTest, AttrValueLookUp) {
    TCustomElement element;
    // Placed first, so a look-up that ignored the deleted mark would return this one.
    auto deleted = Value(10, QStringLiteral("deleted"));
    deleted->SetIsDeleted(true);
    element.AttrValues() << deleted << Value(10, QStringLiteral("first"), QStringLiteral("{\\rtf1 x}"))
                         << Value(10, QStringLiteral("second"))
                         << Value(11, QStringLiteral("plain"), QString()) << Value(12, NullVariant());
    EXPECT_EQ(element.GetAttrValue(10, false).toString(), QStringLiteral("first"));
    EXPECT_EQ(element.GetAttrValue(10, true).toString(), QStringLiteral("{\\rtf1 x}"));
    EXPECT_EQ(element.GetAttrValue(11, true).toString(), QStringLiteral("plain"));
    EXPECT_EQ(element.GetAttrValue(99, false, 5).toInt(), 5);
    EXPECT_EQ(element.GetAttrValueAsString(99, false), QString());
    // Type 12 is present but Null; as text it cannot be told from an absent type.
    EXPECT_EQ(element.GetAttrValueAsString(12, false), QString());
}

TEST(ItemCustomElementTest, AnyModifiedLooksIntoEveryList) {
    TCustomElement element;
    element.SetIsModified(false);
    EXPECT_FALSE(element.IsAnyModified());
    auto picture = std::make_shared<TElementPicture>();
    picture->SetIsModified(false);
    element.Pictures().append(picture);
    EXPECT_FALSE(element.IsAnyModified());
    // The element's own flag stays untouched; marking a picture deleted is enough for it to report
    // a change.
    picture->SetIsDeleted(true);
    EXPECT_TRUE(element.IsAnyModified());
}

// Activities renumber over the rows not deleted; moves stop at the ends and
// a negative row changes nothing.
TEST(ItemCustomElementTest, ActivityRowsMoveAndRenumber) {
    TCustomElement element;
    TDataSourceQjActivities* source = element.GetDataSourceActivities();
    for (int i = 0; i < 3; ++i)
        source->AppendRecord();
    element.Activities().at(0)->SetIdActivity(100);
    element.Activities().at(2)->SetIdActivity(300);
    EXPECT_FALSE(element.MoveActivityUp(-1));
    EXPECT_FALSE(element.MoveActivityUp(0));
    EXPECT_FALSE(element.MoveActivityDown(2));
    ASSERT_TRUE(element.MoveActivityDown(0));
    EXPECT_EQ(element.Activities().at(1)->IdActivity(), 100);
    EXPECT_EQ(element.Activities().at(1)->Nr(), 2);
    // Row 0 is the activity that MoveActivityDown pushed up, so 100 goes from number 2 to 1 and
    // 300 from 3 to 2.
    source->DeleteRecord(0);
    EXPECT_EQ(element.Activities().at(1)->Nr(), 1);
    EXPECT_EQ(element.Activities().at(2)->Nr(), 2);
    EXPECT_EQ(element.Activities().at(0)->Nr(), 1); // a deleted row keeps its last number
    EXPECT_TRUE(source->IsModified());
    // Asking the element for the source again yields an unmodified state, so read the flag from
    // the pointer at hand before calling this.
    EXPECT_FALSE(element.GetDataSourceActivities()->IsModified());
}

TEST(ItemCustomElementTest, ElementRowStartsActiveWithNullCustomValues) {
    TElement row;
    EXPECT_TRUE(row.IsActive());
    EXPECT_TRUE(row.CustomValue().isNull());
    EXPECT_TRUE(row.CustomValue1().isNull());
}
