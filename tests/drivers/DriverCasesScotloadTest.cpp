// Cases of the Scotload crane driver: the record and its first-field checks,
// steadiness after 3 s, the newest of several records, a bad record that does
// not hold up the next, the crane log (two lines per chunk), and no reading
// from a crane that falls silent or whose link is closed. Each runs whole,
// byte by byte and split at every position, and once more under a
// decimal-comma locale.
#include "DriverHarness.h"

#include <gtest/gtest.h>

namespace {

using L = QList<bool>;

QByteArray Record(const QByteArray& crane, const QByteArray& load) {
    return crane + ",a,b,c,d,e,f,g," + load + "\r\n";
}

const QString Cls = "TSerial_Scotload_SmartLoad_Cont_1";
const QByteArray Load = Record("Crane 1", "12.5");

// Crane field: "Crane", one character, the crane digit.
struct TCraneField {
    const char* Field;
    bool Accepted;
};

std::vector<TDriverCase> CraneFieldCases() {
    std::vector<TDriverCase> cases;
    for (const TCraneField& f :
         {TCraneField{"Crane 7", true}, TCraneField{"Crane12", true}, TCraneField{"Crane123", false},
          TCraneField{"Crane A", false}, TCraneField{"Crane 1 ", true}}) {
        QByteArray name = QByteArray("Scotload_CraneField_") + f.Field;
        name.replace(' ', '_');
        cases.push_back({name.toStdString(),
                         Cls,
                         {Open(), Feed(Record(f.Field, "3.5"), {.Net = f.Accepted ? 3.5 : 0,
                                                                .Valid = f.Accepted,
                                                                .Changes = f.Accepted ? L{true} : L{}})}});
    }
    return cases;
}

std::vector<TDriverCase> AllCases() {
    std::vector<TDriverCase> all = CraneFieldCases();
    std::vector<TDriverCase> more = {
        {"Scotload_Record",
         Cls,
         {Open({.Written = ""}), Feed(Load, {.Net = 12.5,
                                             .Gross = 12.5,
                                             .Tare = 0,
                                             .Stable = false,
                                             .Valid = true,
                                             .OutOfRange = false,
                                             .Alive = true,
                                             .WeightKind = 1,
                                             .Changes = L{true},
                                             .Buffer = ""})}},
        {"Scotload_SteadyAfterThreeSeconds",
         Cls,
         {Open(), Feed(Load), Advance(1000), Feed(Load), Advance(1000), Feed(Load), Advance(900),
          Feed(Load, {.Stable = false}), Advance(200), Feed(Load, {.Stable = true}),
          Feed(Record("Crane 1", "13.0"), {.Net = 13, .Stable = false})}},
        // Two lines per chunk, before parsing, whether or not it completes a record.
        {"Scotload_CraneLogTwoLinesPerChunk",
         Cls,
         {Open(),
          Feed("Crane 1,a,b,c,d,e",
               {.Changes = L{},
                .CraneLog = QStringList{"1 Crane 1,a,b,c,d,e", "1 FReceiveData_A: Crane 1,a,b,c,d,e"}}),
          Feed(",f,g,12.5\r\n",
               {.Net = 12.5,
                .Valid = true,
                .Changes = L{true},
                .CraneLog =
                    QStringList{"1 ,f,g,12.5\r\n", "1 FReceiveData_A: Crane 1,a,b,c,d,e,f,g,12.5\r\n"}})},
         {},
         true},
        {"Scotload_NewestOfTwoRecords",
         Cls,
         {Open(), Feed(Record("Crane 1", "1.0") + Record("Crane 1", "2.0"),
                       {.Net = 2, .Valid = true, .Buffer = ""})}},
        // A bad record is dropped; the one behind it is read.
        {"Scotload_BadRecordDoesNotHoldUpTheNext",
         Cls,
         {Open(),
          Feed("junk" + Record("Crane X", "1.0") + Record("Crane 2", "2.0"), {.Net = 2, .Valid = true}),
          Feed("Crane 3,a,b\r\n" + Record("Crane 3", "3.0"), {.Net = 3})}},
        {"Scotload_RestartedRecordIsDropped",
         Cls,
         {Open(), Feed("Crane 1,a,b,cCrane 2,a,b,c,d,e,f,g,4.0\r\n", {.Net = 4, .Valid = true})}},
        {"Scotload_CutRecordWaitsForItsLineEnd",
         Cls,
         {Open(),
          Feed("Crane 1,a,b,c,d,e,", {.Valid = false, .Changes = L{}, .Buffer = "Crane 1,a,b,c,d,e,"}),
          Feed("f,g,5.0\r\nCra", {.Net = 5, .Valid = true, .Buffer = "Cra"}),
          Feed("ne 1,a,b,c,d,e,f,g,6.0\r\n", {.Net = 6})}},
        {"Scotload_UnreadableLoad",
         Cls,
         {Open(), Feed(Load),
          Feed(Record("Crane 1", "1x.5"), {.Net = 12.5, .Valid = false, .OutOfRange = true})}},
        // A silent crane leaves no reading, steady or valid; the time-out is
        // 3 s unless the scale sets its own.
        {"Scotload_SilenceLeavesNoReading",
         Cls,
         {Open(), Feed(Load), Advance(300 + 3000 * 3, {.Valid = true, .RetryCount = 3}),
          Advance(3000, {.Net = 0, .Gross = 0, .Stable = false, .Valid = false, .Changes = L{true, true, false}})}},
        {"Scotload_ConfiguredTimeoutReplacesItsOwn",
         Cls,
         {Open(), Feed(Load), Advance(300 + 1000 * 4, {.Net = 0, .Valid = false})},
         [](TTransmission& t) { t.SetResponseTimeout(1000); }},
        {"Scotload_CloseLeavesNoReading",
         Cls,
         {Open(), Feed(Load), Advance(1000), Feed(Load), Advance(1000), Feed(Load), Advance(1100),
          Feed(Load, {.Stable = true}), CloseDriver({.Stable = false, .Valid = false, .Alive = false})}},
    };
    for (auto& c : more)
        all.push_back(std::move(c));
    return all;
}

class ScotloadCases : public ::testing::TestWithParam<TDriverCase> {};

TEST_P(ScotloadCases, HoldsForEveryChunking) {
    RunDriverCaseAllChunkings(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Built, ScotloadCases, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

// Weights never depend on the decimal separator of the machine.
TEST(ScotloadCasesLocale, UnderDecimalCommaLocale) {
    RunUnderDecimalCommaLocale(AllCases());
}

} // namespace
