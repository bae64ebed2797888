/*
 * Covers weighting types, their attributes and their assignment to a scale. Ids and modified flags
 * carry the meaning here: id 0 with a raised flag describes a row still to be inserted, and a type
 * passes its own id down to its attributes.
 */
#include "cItemWeightingType.h"

#include <gtest/gtest.h>

namespace {

// Flags of the attributes and of the type are cleared last, so the result behaves like a stored
// type.
TWeightingTypePtr TypeWithAttributes(qint32 id, QList<qint32> attributeIds) {
    auto type = std::make_shared<TWeightingType>();
    type->SetId(id);
    type->SetName("Inbound");
    for (qint32 attributeId : attributeIds) {
        auto attribute = std::make_shared<TWeightingAttribType>();
        attribute->SetId(attributeId);
        attribute->SetIdWeightingType(id);
        attribute->SetIsModified(false);
        type->Attributes().append(attribute);
    }
    type->SetIsModified(false);
    return type;
}

TEST(WeightingType, SwitchingOffIsAChange) {
    TWeightingTypePtr type = TypeWithAttributes(310, {});
    // Repeats the state a new type already has, so nothing changes yet.
    type->SetIsActive(true);
    EXPECT_FALSE(type->IsModified());
    type->SetIsActive(false);
    EXPECT_TRUE(type->IsModified());
}

TEST(WeightingType, CopyForANewTypeResetsEveryId) {
    TWeightingTypePtr source = TypeWithAttributes(310, {1001, 1002});
    TWeightingType copy;
    copy.CopyFrom(*source);
    // CopyFrom comes first because it brings the source's ids along; the reset then zeroes them in
    // type and attributes and marks all modified, leaving the source as it was.
    copy.ResetIdsForCopy();

    EXPECT_EQ(copy.Id(), 0);
    EXPECT_TRUE(copy.IsModified());
    for (const TWeightingAttribTypePtr& attribute : copy.Attributes()) {
        EXPECT_EQ(attribute->Id(), 0);
        EXPECT_EQ(attribute->IdWeightingType(), 0);
        EXPECT_TRUE(attribute->IsModified());
    }
    EXPECT_EQ(source->Id(), 310);
    EXPECT_EQ(source->Attributes().at(0)->Id(), 1001);
    EXPECT_FALSE(source->Attributes().at(0)->IsModified());
}

TEST(WeightingType, NewIdReachesEveryAttribute) {
    TWeightingTypePtr type = TypeWithAttributes(0, {0, 0});
    // Attributes built under a type with id 0 receive 351 here, without being touched one by one.
    type->SetId(351);
    for (const TWeightingAttribTypePtr& attribute : type->Attributes())
        EXPECT_EQ(attribute->IdWeightingType(), 351);
}

// Three calls give one callback: the second repeats true and the third switches off. The copy gets
// no callback, so it cannot call into the owner of the first.
TEST(WeightingForScale, DefaultOnCallsBackDefaultOffDoesNot) {
    TWeightingForScale assignment;
    assignment.SetIdScale(4);
    QList<qint32> calls;
    assignment.OnDefaultChanged = [&calls](TWeightingForScale*, qint32 idScale) { calls.append(idScale); };
    assignment.SetIsDefault(true);
    assignment.SetIsDefault(true);
    assignment.SetIsDefault(false);
    EXPECT_EQ(calls, QList<qint32>{4});

    TWeightingForScale copy;
    copy.CopyFrom(assignment);
    EXPECT_FALSE(bool(copy.OnDefaultChanged));
}

// Name and active state come from the type, whose id goes to IdWeightingType; the row's own id
// stays 0 and it does not become the default.
TEST(WeightingForScale, AssignedFromATypeIsANewRow) {
    TWeightingTypePtr type = TypeWithAttributes(310, {});
    type->SetIsActive(false);
    TWeightingForScale assignment;
    assignment.AssignFromWeightingType(*type);
    EXPECT_EQ(assignment.Id(), 0);
    EXPECT_TRUE(assignment.IsModified());
    EXPECT_EQ(assignment.IdWeightingType(), 310);
    EXPECT_EQ(assignment.Name(), "Inbound");
    EXPECT_FALSE(assignment.IsActive());
    EXPECT_FALSE(assignment.IsDefault());
}

} // namespace
