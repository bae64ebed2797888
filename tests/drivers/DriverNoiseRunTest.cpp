// A minute of line noise on the manual clock, from a fixed seed, against
// every built driver: no valid reading may ever come out of it. Two kinds of
// noise: bytes of every value (a wrong baud rate) and the characters the
// text protocols are made of (digits, blanks, signs, marks, letters, line
// ends), which is what fools a parser that checks too little.
#include "TcpIpTransmission.h"
#include "cManagerScaleTransmission.h"
#include "indDriverBase.h"
#include "indRegistry.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

const TIndicatorProtocol& ProtocolOf(TTransmission& t) {
    if (auto* serial = dynamic_cast<TSerialIndicatorDriver*>(&t))
        return serial->Protocol();
    return dynamic_cast<TTcpIpIndicatorDriver&>(t).Protocol();
}

enum class ENoise { AnyByte, ProtocolCharacters };

QByteArray Noise(QRandomGenerator& random, ENoise kind, int size) {
    static const QByteArray alphabet = QByteArray("0123456789    +-.,:;\r\n\x02\x03") + "GNMTOUESTZRLkgx";
    QByteArray out(size, '\0');
    for (char& c : out)
        c = kind == ENoise::AnyByte ? static_cast<char>(random.bounded(256))
                                    : alphabet.at(random.bounded(alphabet.size()));
    return out;
}

struct TNoiseRow {
    QString Class;
    ENoise Kind;
};

void PrintTo(const TNoiseRow& row, std::ostream* os) {
    *os << row.Class.toStdString();
}

class DriverNoiseRun : public ::testing::TestWithParam<TNoiseRow> {};

TEST_P(DriverNoiseRun, AMinuteOfNoiseNeverGivesAValidReading) {
    const TNoiseRow& row = GetParam();
    RegisterIndicatorDrivers();
    TManualTimeSource time;
    const bool tcp = row.Class.startsWith(QLatin1String("TTcp"));
    auto owned = std::make_unique<TFakeLink>(!tcp);
    TFakeLink& link = *owned;
    auto driver = TDriverRegistry::Instance().Create(row.Class, {&time, std::move(owned)}, 0);
    ASSERT_TRUE(driver);
    if (auto* socket = dynamic_cast<TTcpIpTransmission*>(driver.get())) {
        socket->SetHost("indicator.test");
        socket->SetPort(4001);
    }
    // A reader that only passes text on pulses for every text it hands over,
    // and noise may look like text; it must still never give a weight.
    const bool textOnly = !ProtocolOf(*driver).ReportsWeight();
    int validChanges = 0;
    int changes = 0;
    int payloads = 0;
    driver->OnDataReceived = [&](const QByteArray&, bool, TDriverTextAnswer&) { ++payloads; };
    driver->OnChange = [&] {
        ++changes;
        const bool weightless = driver->Net == 0 && driver->Gross == 0 && driver->Tare == 0;
        if (driver->Valid && !(textOnly && weightless && payloads > 0))
            ++validChanges;
        payloads = 0;
        return 0;
    };
    driver->Open();
    QRandomGenerator random(20240117u + static_cast<quint32>(row.Kind));
    int validMoments = 0;
    for (qint64 elapsed = 0; elapsed < 60000; elapsed += 10) {
        link.PeerSend(Noise(random, row.Kind, 1 + random.bounded(24)));
        time.Advance(10);
        validMoments += driver->Valid ? 1 : 0;
    }
    EXPECT_EQ(validChanges, 0);
    EXPECT_EQ(validMoments, 0);
    if (!textOnly) {
        EXPECT_FALSE(driver->Stable);
    }
    EXPECT_LE(driver->RxText.size(), 4096);
    driver->Close();
}

std::vector<TNoiseRow> Rows() {
    std::vector<TNoiseRow> rows;
    for (const TBuiltDriver& built : BuiltIndicatorDrivers())
        for (ENoise kind : {ENoise::AnyByte, ENoise::ProtocolCharacters})
            rows.push_back({built.ClassName, kind});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Built, DriverNoiseRun, ::testing::ValuesIn(Rows()), [](const auto& info) {
    return info.param.Class.toStdString() +
           (info.param.Kind == ENoise::AnyByte ? "_AnyByte" : "_ProtocolCharacters");
});

} // namespace
