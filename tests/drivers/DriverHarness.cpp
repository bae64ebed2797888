#include "DriverHarness.h"

#include "indRegistry.h"

#include <gtest/gtest.h>

namespace {

QString Printable(const QByteArray& bytes) {
    QString out;
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 32 && u < 127)
            out += QLatin1Char(c);
        else
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return out;
}

void CheckExpect(const TExpect& e, TTransmission& t, TFakeLink& link, QList<bool>& changes) {
    if (e.Net) {
        EXPECT_DOUBLE_EQ(t.Net, *e.Net) << "Net";
    }
    if (e.Gross) {
        EXPECT_DOUBLE_EQ(t.Gross, *e.Gross) << "Gross";
    }
    if (e.Tare) {
        EXPECT_DOUBLE_EQ(t.Tare, *e.Tare) << "Tare";
    }
    if (e.Stable) {
        EXPECT_EQ(t.Stable, *e.Stable) << "Stable";
    }
    if (e.Valid) {
        EXPECT_EQ(t.Valid, *e.Valid) << "Valid";
    }
    if (e.OutOfRange) {
        EXPECT_EQ(t.OutOfRange, *e.OutOfRange) << "OutOfRange";
    }
    if (e.Alive) {
        EXPECT_EQ(t.Alive, *e.Alive) << "Alive";
    }
    if (e.Connected) {
        EXPECT_EQ(t.IsConnected(), *e.Connected) << "Connected";
    }
    if (e.WeightKind) {
        EXPECT_EQ(t.WeightKind, *e.WeightKind) << "WeightKind";
    }
    if (e.AlibiNbr) {
        EXPECT_EQ(t.AlibiNbr, *e.AlibiNbr) << "AlibiNbr";
    }
    if (e.RetryCount) {
        EXPECT_EQ(t.RetryCount, *e.RetryCount) << "RetryCount";
    }
    if (e.Written) {
        EXPECT_EQ(Printable(link.TakeWritten()).toStdString(), Printable(*e.Written).toStdString())
            << "Written";
    }
    if (e.Changes) {
        EXPECT_EQ(changes, *e.Changes) << "OnChange calls (Valid seen by each)";
        changes.clear();
    }
    if (e.Buffer) {
        EXPECT_EQ(Printable(t.RxText).toStdString(), Printable(*e.Buffer).toStdString()) << "RxText";
    }
}

const char* ChunkingName(EChunking c) {
    switch (c) {
    case EChunking::Whole:
        return "whole";
    case EChunking::ByteByByte:
        return "byte by byte";
    default:
        return "split";
    }
}

} // namespace

void RunDriverCase(const TDriverCase& c, EChunking chunking, int splitAt) {
    RegisterIndicatorDrivers();
    SCOPED_TRACE(c.Name + " / " + ChunkingName(chunking) +
                 (chunking == EChunking::SplitAt ? " at " + std::to_string(splitAt) : std::string()));
    TManualTimeSource time;
    const bool tcp = c.Class.startsWith(QLatin1String("TTcp"));
    auto ownedLink = std::make_unique<TFakeLink>(!tcp);
    TFakeLink& link = *ownedLink;
    std::unique_ptr<TTransmission> driver =
        TDriverRegistry::Instance().Create(c.Class, {&time, std::move(ownedLink)}, 0);
    ASSERT_TRUE(driver) << "driver class not registered: " << c.Class.toStdString();
    TTransmission& t = *driver;
    if (auto* tcpDriver = dynamic_cast<TTcpIpTransmission*>(driver.get())) {
        tcpDriver->SetHost(QStringLiteral("indicator.test"));
        tcpDriver->SetPort(4001);
    } else if (auto* serial = dynamic_cast<TSerialTransmission*>(driver.get())) {
        serial->PortName = "/dev/ttyS0";
    }
    if (c.Setup)
        c.Setup(t);
    QList<bool> changes;
    t.OnChange = [&] {
        changes.append(t.Valid);
        return 0;
    };

    int index = 0;
    for (const TStep& step : c.Steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        switch (step.Kind) {
        case TStep::Open:
            t.Open();
            break;
        case TStep::Feed: {
            const QByteArray& b = step.Bytes;
            if (chunking == EChunking::Whole || b.size() < 2) {
                link.PeerSend(b);
            } else if (chunking == EChunking::ByteByByte) {
                for (char ch : b)
                    link.PeerSend(QByteArray(1, ch));
            } else if (splitAt > 0 && splitAt < b.size()) {
                link.PeerSend(b.left(splitAt));
                link.PeerSend(b.mid(splitAt));
            } else {
                link.PeerSend(b);
            }
            break;
        }
        case TStep::Advance:
            time.Advance(step.Ms);
            break;
        case TStep::Act:
            if (step.Action)
                step.Action(t);
            break;
        case TStep::ClosePeer:
            link.PeerClose();
            break;
        case TStep::Close:
            t.Close();
            break;
        }
        CheckExpect(step.Expect, t, link, changes);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

void RunDriverCaseAllChunkings(const TDriverCase& c) {
    RunDriverCase(c, EChunking::Whole);
    if (c.ChunkSensitive)
        return;
    RunDriverCase(c, EChunking::ByteByByte);
    qsizetype longest = 0;
    for (const TStep& step : c.Steps)
        if (step.Kind == TStep::Feed)
            longest = std::max(longest, step.Bytes.size());
    for (int at = 1; at < longest; ++at)
        RunDriverCase(c, EChunking::SplitAt, at);
}
