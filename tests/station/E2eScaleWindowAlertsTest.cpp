// The alert mails of a scale window, end to end: the rules in a database
// built from the scripts, the window's no-weighing timer on the test's
// clock, the indicator's error callback, and the mails at an SMTP server on
// loopback.
#include "GuiScaleWindowFixture.h"
#include "cItemSettings.h"
#include "cItemUser.h"
#include "cManagerAlert.h"
#include "support/SmtpPeer.h"
#include "support/WaitUntil.h"
#include "uScaleWindowTimers.h"
#include "uTimeSource.h"

namespace {

constexpr qint32 VirtualScale = 2;

class E2eScaleWindowAlerts : public ScaleWindowDbTest {
protected:
    void SetUp() override {
        ScaleWindowDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const quint16 port = peer.WaitReady();
        ASSERT_NE(port, 0) << "the SMTP peer did not start";
        TUser operatorUser;
        operatorUser.SetId(1);
        TManagerUsers::GetInstance()->SetCurrentUser(operatorUser);
        TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
        settings->SetEmailIsActive(true);
        settings->SetEmailHost(QStringLiteral("127.0.0.1"));
        settings->SetEmailPort(port);
        settings->SetEmailSender(QStringLiteral("waga@vagomir.test"));
        settings->SetEmailAuthType(1);
        ASSERT_TRUE(TManagerAlert::SaveAlertSettings(true, QStringLiteral("alarm@vagomir.test")));
        // A Monday morning.
        time.LocalAtStart = QDateTime(QDate(2026, 6, 1), QTime(7, 0));
    }
    void TearDown() override {
        TManagerAlert::FreeInstance();
        ScaleWindowDbTest::TearDown();
        TManagerSettings::ReleaseInstance();
    }

    SmtpPeer peer{SmtpPeer::Plain};
    TManualTimeSource time;
};

TEST_F(E2eScaleWindowAlerts, ARuleThatStaysDueMailsOnce) {
    AddScale(VirtualScale, QStringLiteral("Virtual scale"), {});
    // Monday 06:00-14:00, 30 minutes, every scale.
    Sql(QStringLiteral("INSERT INTO ALERT_NO_WGT (WEEK_DAY, HOUR_START, HOUR_STOP, INTERVAL_MIN, IS_ACTIVE, "
                       "IS_DELETED) VALUES (2, '06:00', '14:00', 30, 1, 0)"));
    auto* window = new TFormScale(VirtualScale, QStringLiteral("Virtual"), nullptr, &time);
    window->ShowInWorkspace();
    ASSERT_TRUE(window->Timers().IsAlertNoWgtRunning());

    time.Advance(TScaleWindowTimers::AlertNoWgtIntervalMs);
    const QList<SmtpPeer::TMail>& mails = peer.Mails(1);
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].Recipients, QStringList{QStringLiteral("alarm@vagomir.test")});
    EXPECT_EQ(SmtpPeer::Subject(mails[0].Raw),
              QStringLiteral("Error weight data in Brenvo ZQ on scale Virtual scale"));
    for (int tick = 0; tick < 3; ++tick)
        time.Advance(TScaleWindowTimers::AlertNoWgtIntervalMs);
    QTest::qWait(300);
    EXPECT_EQ(peer.Mails().size(), 1) << "the same rule is mailed once";
}

TEST_F(E2eScaleWindowAlerts, AnIndicatorErrorWithAMatchingRuleMailsOnce) {
    AddFakeScale();
    for (const QString& values : {QStringLiteral("'er', NULL"), QStringLiteral("' abc ', %1").arg(ScaleId),
                                  QStringLiteral("'ABC</b>', %1").arg(ScaleId)})
        Sql(QStringLiteral(
                "INSERT INTO ALERT_XH_ERROR (TEXT_ER, ID_SCALE, IS_ACTIVE, IS_DELETED) VALUES (%1, 1, 0)")
                .arg(values));
    auto* window = new TFormScale(ScaleId, QStringLiteral("Scale"), nullptr, &time);
    window->ShowInWorkspace();
    ASSERT_TRUE(TFakeTransmission::Last);
    // Code 1 mails nothing; of the rules that match, the first mails; a rule
    // of two letters ("er") is never used.
    TFakeTransmission::Last->OnError(1, "ERR ABC 12");
    TFakeTransmission::Last->OnError(2, "ERR <b>ABC</b> 12");
    const QList<SmtpPeer::TMail>& mails = peer.Mails(1);
    QTest::qWait(300);
    ASSERT_EQ(peer.Mails().size(), 1);
    EXPECT_EQ(SmtpPeer::Subject(mails[0].Raw), QStringLiteral("Weight error at scale Truck scale"));
    // The whole text in the first line, the remainder in the second, as text.
    const QString body = QString::fromUtf8(SmtpPeer::Part(mails[0].Raw, "text/html"));
    EXPECT_TRUE(
        body.contains(QStringLiteral("there was an weight error, ERR &lt;b&gt;ABC&lt;/b&gt; 12.<br>")))
        << body.toStdString();
    EXPECT_TRUE(
        body.contains(QStringLiteral("The weight error is approved by ERR &lt;b&gt;&lt;/b&gt; 12.<br>")))
        << body.toStdString();
}

} // namespace
