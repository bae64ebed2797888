/*
 * Checks the validation of a weighing, a row of numbered checks in which the first failure ends
 * the run and supplies its number, title, text and the wish for a log row. Cases start from an
 * input that passes and change only what they need, so the reported number points at that change.
 * Check 5 looks through the attribute values, and what counts as missing there depends on the data
 * type, which the second test covers value by value.
 */
#include "uMessageTexts.h"
#include "uWeighingValidation.h"

#include <gtest/gtest.h>

namespace {

// Required and not deleted by default, because only such a value can make the validation fail.
TWeightingAttribTypeValuePtr Attribute(const QString& name, qint32 dataType, const QVariant& value,
                                       bool required = true, bool deleted = false) {
    auto v = std::make_shared<TWeightingAttribTypeValue>();
    v->SetName(name);
    v->SetIdDataType(dataType);
    v->SetIsRequired(required);
    v->SetIsDeleted(deleted);
    v->SetAttrValue(value);
    return v;
}

// A weighing that passes every check: type chosen, positive values, a
// driver, no threshold.
TWeighingValidationInput Passing() {
    TWeighingValidationInput in;
    in.ScaleId = 3;
    in.IdWeightingType = 5;
    // The figures agree with each other: 12 gross less 2 tare is 10 net, and the driver shows the
    // same gross. The threshold cases below rely on this DriverGross of 12.
    in.ValueGross = 12;
    in.ValueTare = 2;
    in.ValueNet = 10;
    in.HasDriver = true;
    in.DriverGross = 12;
    return in;
}

} // namespace

TEST(WeighingValidation, ChecksInOrderWithTheirMessages) {
    // A value of 0 in data type 21 means that no element is chosen, so it fails although it is not
    // null. The list is declared here because the input only takes its address and the case runs
    // later, in the loop.
    TWeightingAttribTypeValueList emptyElement = {Attribute("Truck", 21, 0)};
    struct Case {
        const char* Name;
        std::function<void(TWeighingValidationInput&)> Change;
        int FailedCheck; // 0: passes
        QString Title;
        QString Text;
    };
    const QList<Case> cases = {
        {"all filled", [](auto&) {}, 0, {}, {}},
        {"1 no weighing type (also before a negative value)",
         [](auto& in) {
             // The net of -1 would fail check 3 by itself, so the result 1 shows that the type is
             // looked at first.
             in.IdWeightingType = 0;
             in.ValueNet = -1;
         },
         1, strtxtFormScale017(), strtxtFormScale005()},
        {"2 tare required and 0",
         [](auto& in) {
             in.IsWgtOnlyWithTare = true;
             in.ValueTare = 0;
         },
         2, strtxtFormSettings029(), strtxtFormSettings029()},
        {"2 tare required and present", [](auto& in) { in.IsWgtOnlyWithTare = true; }, 0, {}, {}},
        {"3 negative net", [](auto& in) { in.ValueNet = -0.5; }, 3, strtxtFormSettings027(),
         strtxtFormSettings027()},
        {"3 negative tare", [](auto& in) { in.ValueTare = -1; }, 3, strtxtFormSettings027(),
         strtxtFormSettings027()},
        {"3 negative net passes in PRINT mode",
         [](auto& in) {
             // The same net fails in a case above; the driver's PRINT mode alone lets it pass.
             in.ValueNet = -0.5;
             in.DriverPrintMode = true;
         },
         0,
         {},
         {}},
        {"4 first pass of a two-pass type without identifier",
         [](auto& in) {
             in.IsTwoPassType = true;
             in.WeighingKind = 1;
             // Two blanks count as no identifier, so filling the field with spaces is not enough.
             in.WgtIdent = "  ";
         },
         4, strtxtFormSettings026(), strtxtFormSettings026()},
        {"4 single weighing of a two-pass type needs no identifier",
         [](auto& in) {
             // WgtIdent stays empty here, and it is kind 0 that makes this acceptable.
             in.IsTwoPassType = true;
             in.WeighingKind = 0;
         },
         0,
         {},
         {}},
        {"4 second pass with identifier",
         [](auto& in) {
             in.IsTwoPassType = true;
             in.WeighingKind = 2;
             in.WgtIdent = "A-1";
         },
         0,
         {},
         {}},
        {"5 required element holding 0", [&](auto& in) { in.Values = &emptyElement; }, 5,
         FormatMessageText(strtxtFormScale025(), {QStringLiteral("Truck")}),
         FormatMessageText(strtxtFormScale025(), {QStringLiteral("Truck")})},
        {"6 no driver on a real scale fails silently", [](auto& in) { in.HasDriver = false; }, 6, {}, {}},
        {"6 virtual scale passes without driver, threshold not checked",
         [](auto& in) {
             // The gross of 12 is far below the threshold of 100, so check 7 would fail if it ran.
             // Passing shows that scale 2 skips it together with the driver check.
             in.HasDriver = false;
             in.ScaleId = 2;
             in.IsThresholdWeighing = true;
             in.WeighingThresholdValue = 100;
         },
         0,
         {},
         {}},
        {"7 above the threshold but load not taken off",
         [](auto& in) {
             // The gross of 12 is above 10, but a minimum of 11 says that the scale was not
             // emptied since the last weighing.
             in.IsThresholdWeighing = true;
             in.WeighingThresholdValue = 10;
             in.MinGross = 11;
         },
         7, strtxtFormScale023(), strtxtFormScale024()},
        {"7 below the threshold",
         [](auto& in) {
             // Here the minimum is fine and the gross of 12 is too low for 15. Both reasons share
             // one message.
             in.IsThresholdWeighing = true;
             in.WeighingThresholdValue = 15;
             in.MinGross = 0;
         },
         7, strtxtFormScale023(), strtxtFormScale024()},
        {"7 above the threshold after the load went down",
         [](auto& in) {
             // A minimum equal to the threshold counts as taken off, the same boundary that the
             // arming rules use.
             in.IsThresholdWeighing = true;
             in.WeighingThresholdValue = 10;
             in.MinGross = 10;
         },
         0,
         {},
         {}},
    };
    for (const Case& c : cases) {
        // A fresh input for each case keeps the changes from adding up.
        TWeighingValidationInput in = Passing();
        c.Change(in);
        const TWeighingValidationResult r = TWeighingValidation::Validate(in);
        EXPECT_EQ(r.IsOk, c.FailedCheck == 0) << c.Name;
        EXPECT_EQ(r.FailedCheck, c.FailedCheck) << c.Name;
        EXPECT_EQ(r.Title, c.Title) << c.Name;
        EXPECT_EQ(r.Text, c.Text) << c.Name;
        // Every failure but the silent one asks for its event-log row.
        EXPECT_EQ(r.WriteLog, c.FailedCheck != 0 && c.FailedCheck != 6) << c.Name;
    }
}

TEST(WeighingValidation, RequiredValuesByDataType) {
    struct Case {
        qint32 DataType;
        QVariant Value;
        bool Missing;
    };
    // Text in types 17, 18 and 24 is missing when it holds nothing but white space. For 16 and 21
    // a 0 or -1 selects nothing and is missing, while for 11 and 19 a 0 is a proper value. Null is
    // missing even for the number type 11.
    const QList<Case> cases = {
        {17, NullVariant(), true},
        {17, QStringLiteral(" "), true},
        {17, QStringLiteral("x"), false},
        {18, QStringLiteral(""), true},
        {24, QStringLiteral("\t"), true},
        {16, 0, true},
        {16, 3, false},
        {21, -1, true},
        {21, 9, false},
        {11, 0, false}, // a number 0 is a value
        {19, 0, false},
        {11, NullVariant(), true},
    };
    for (const Case& c : cases) {
        const auto value = Attribute("A", c.DataType, c.Value);
        EXPECT_EQ(TWeighingValidation::IsRequiredValueMissing(*value), c.Missing)
            << "type " << c.DataType << " value " << c.Value.toString().toStdString();
    }

    // The first missing required value in list order is named; deleted and
    // optional ones never fail.
    TWeightingAttribTypeValueList values = {
        Attribute("Deleted", 17, NullVariant(), true, true), Attribute("Optional", 17, NullVariant(), false),
        Attribute("Driver", 17, QStringLiteral("Jan")), Attribute("Product", 16, NullVariant()),
        Attribute("Truck", 21, NullVariant())};
    TWeighingValidationInput in = Passing();
    // Truck is missing as well, so a text that names Product alone shows that the search stops at
    // the first hit.
    in.Values = &values;
    EXPECT_EQ(TWeighingValidation::Validate(in).Text,
              FormatMessageText(strtxtFormScale025(), {QStringLiteral("Product")}));
}
