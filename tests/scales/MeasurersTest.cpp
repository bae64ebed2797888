/*
 * Checks the fixed tables of the measurer manager: the catalogue of types, the translation of
 * stored line parameter ids into QSerialPort values, the hint texts and the rows describing a
 * type's settings. The tests ask the shared instance from GetInstance or call static functions. An
 * id that a table does not know gets a fixed answer instead of an error, and each test pins at
 * least one such fallback next to the regular entries.
 */
#include "cManagerMeasurers.h"

#include <gtest/gtest.h>

namespace {

TEST(Measurers, CatalogueHoldsTheFourteenTypesInListOrder) {
    auto& m = TManagerMeasurers::GetInstance();
    std::vector<qint32> ids;
    for (const auto& entry : m.GetMeasurers())
        ids.push_back(entry->Id);
    // Vectors compare position by position, so a reordered list fails just like a missing entry.
    // The order is not numeric: 80 stands before 77.
    EXPECT_EQ(ids, (std::vector<qint32>{59, 64, 65, 66, 80, 77, 67, 71, 72, 74, 76, 79, 82, 96}));
    EXPECT_EQ(m.FindMeasurer(2), nullptr);
    EXPECT_FALSE(m.SupportsTare(2));
    EXPECT_TRUE(m.SupportsTare(64));
    EXPECT_TRUE(m.SupportsZero(64));
    EXPECT_TRUE(m.SupportsTare(67));
    EXPECT_FALSE(m.SupportsZero(67));
    EXPECT_FALSE(m.SupportsAlibi(64));
    // Stops the test on a wrong count, because index 2 below would otherwise reach past the end.
    ASSERT_EQ(m.GetConnectionKinds().size(), 3u);
    EXPECT_EQ(m.GetConnectionKinds()[2]->Name, "Virtual");
}

TEST(Measurers, LineParameterIdsMapToPortValues) {
    using M = TManagerMeasurers;
    EXPECT_EQ(M::BaudRateIdToPortValue(8), 9600);
    // Id 0 falls back to 9600, the same rate that id 8 selects.
    EXPECT_EQ(M::BaudRateIdToPortValue(0), 9600);
    EXPECT_EQ(M::BaudRateIdToPortValue(1), M::CustomBaudRate);
    EXPECT_EQ(M::BaudRateIdToPortValue(14), 115200);
    EXPECT_EQ(M::BaudRateIdToPortValue(16), 256000);
    EXPECT_EQ(M::DataBitsIdToPortValue(3), QSerialPort::Data7);
    EXPECT_EQ(M::DataBitsIdToPortValue(0), QSerialPort::Data8);
    EXPECT_EQ(M::FlowControlIdToPortValue(1), QSerialPort::HardwareControl);
    EXPECT_EQ(M::FlowControlIdToPortValue(4), QSerialPort::NoFlowControl);
    EXPECT_EQ(M::ParityIdToPortValue(1), QSerialPort::NoParity);
    EXPECT_EQ(M::ParityIdToPortValue(9), QSerialPort::NoParity);
    EXPECT_EQ(M::ParityIdToPortValue(3), QSerialPort::EvenParity);
    EXPECT_EQ(M::StopBitsIdToPortValue(2), QSerialPort::OneAndHalfStop);
    EXPECT_EQ(M::StopBitsIdToPortValue(7), QSerialPort::OneStop);
}

TEST(Measurers, HintsByTypeAndConnectionKind) {
    auto& m = TManagerMeasurers::GetInstance();
    const QString constant = "Constant input data in line format";
    EXPECT_EQ(m.GetMeasurerHint(65, 2), constant);
    EXPECT_EQ(m.GetMeasurerHint(65, 3), "");
    EXPECT_EQ(m.GetMeasurerHint(91, 3), constant);
    // The hint depends on both arguments: type 7 has a text for connection kind 1 and none for
    // kind 2.
    EXPECT_EQ(m.GetMeasurerHint(7, 2), "");
    EXPECT_EQ(m.GetMeasurerHint(7, 1), "Constant input data in line format - GROSS value only.");
    EXPECT_EQ(m.GetMeasurerHint(56, 1),
              "Data transmission in line format in question/answer mode (command mode)");
    EXPECT_EQ(m.GetMeasurerHint(56, 2), "");
}

TEST(Measurers, SettingsDescription) {
    auto& m = TManagerMeasurers::GetInstance();
    std::vector<TItemMeasurerSetting> rows;
    m.DescribeMeasurerSettings(64, 1, rows);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].Caption, "Port nbr");
    EXPECT_EQ(rows[0].Value, "default");
    EXPECT_EQ(rows[2].Caption, "Tarring");
    EXPECT_EQ(rows[2].Value, "Yes");
    EXPECT_EQ(rows[5].Value, "ondE");
    // The vector still holds six rows from the first call. Five afterwards means the rows are
    // replaced; appending would give 11.
    m.DescribeMeasurerSettings(64, 3, rows);
    EXPECT_EQ(rows.size(), 5u);
    m.DescribeMeasurerSettings(2, 1, rows);
    EXPECT_TRUE(rows.empty());
}

} // namespace
