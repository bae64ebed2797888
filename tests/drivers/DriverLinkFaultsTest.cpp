// Link faults every built driver meets: the peer that hangs up, silence,
// line noise and a port that is not there at open. A driver added to the
// table without its subject here fails the walk below.
#include "DriverHarness.h"
#include "indRegistry.h"

#include <gtest/gtest.h>

namespace {

std::vector<TLinkFaultSubject> Subjects() {
    const TStep gross = Feed("20050026: 001.00 kg G;\r");
    return {
        {"TSerialDiniArgeo_Cont", {Open(), Feed("ST,GS,+0012.50kg \r\n")}},
        {"TSerialDiniArgeo_Req", {Open(), Advance(300), Feed("ST   +   12.500     +    2.500  \r\n")}},
        {"TSerialRinstrum_R420", {Open(), Advance(300), gross}},
        {"TTcpIp_RinstrumR420", {Open(), Advance(300), gross}},
        {"TSerialRinstrum_R320",
         {Open(), Advance(300), Feed("81050021:0000000000000\r\n"), Advance(300),
          Feed("81050027: 001234 kg N\r\n")}},
        {"TSerialRinstrum_Auto", {Open(), Feed("\x02 0012.50N\x03")}},
    };
}

struct TFaultRow {
    TLinkFaultSubject Subject;
    ELinkFault Fault;
};

void PrintTo(const TFaultRow& row, std::ostream* os) {
    *os << row.Subject.Class.toStdString() << " / " << LinkFaultName(row.Fault);
}

std::vector<TFaultRow> Rows() {
    std::vector<TFaultRow> rows;
    for (const TLinkFaultSubject& subject : Subjects())
        for (ELinkFault fault :
             {ELinkFault::PeerCloses, ELinkFault::Silence, ELinkFault::Noise, ELinkFault::OpenFails})
            rows.push_back({subject, fault});
    return rows;
}

class DriverLinkFaults : public ::testing::TestWithParam<TFaultRow> {};

TEST_P(DriverLinkFaults, NoReadingWithoutTheLinkAndBackByItself) {
    RunLinkFault(GetParam().Subject, GetParam().Fault);
}

std::string RowName(const ::testing::TestParamInfo<TFaultRow>& info) {
    static const char* const names[] = {"PeerCloses", "Silence", "Noise", "OpenFails"};
    return info.param.Subject.Class.toStdString() + "_" + names[static_cast<int>(info.param.Fault)];
}

INSTANTIATE_TEST_SUITE_P(Built, DriverLinkFaults, ::testing::ValuesIn(Rows()), RowName);

TEST(DriverLinkFaults, EveryBuiltDriverHasItsSubject) {
    QStringList subjects;
    for (const TLinkFaultSubject& subject : Subjects())
        subjects << subject.Class;
    for (const TBuiltDriver& built : BuiltIndicatorDrivers())
        EXPECT_TRUE(subjects.contains(built.ClassName)) << built.ClassName.toStdString();
}

} // namespace
