// A scale window that imports its terminal's files from an FTP server, end
// to end: the window's import timer on the test's clock, the real FTP
// session against pyftpdlib on loopback, the weighings stored in a database
// built from the scripts.
#include "GuiScaleWindowFixture.h"
#include "cItemUser.h"
#include "support/FtpPeer.h"
#include "support/ScopedEnv.h"
#include "support/WaitUntil.h"
#include "uEncryptStr.h"
#include "uScaleWindowTimers.h"
#include "uTimeSource.h"

#include <QTemporaryDir>

namespace {

class E2eScaleWindowFtpImport : public ScaleWindowDbTest {
protected:
    void SetUp() override {
        ScaleWindowDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE(peer.WaitReady(), 0) << "the FTP peer did not start";
        TUser operatorUser;
        operatorUser.SetId(1);
        TManagerUsers::GetInstance()->SetCurrentUser(operatorUser);
    }

    int Weighings() {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE ID_SCALE = %1").arg(ScaleId))
            .toInt();
    }

    FtpPeer peer;
    // The downloads go below the user's cache folder: the test's own.
    QTemporaryDir cache;
    ScopedEnv cacheHome{"XDG_CACHE_HOME", QFile::encodeName(cache.path())};
    TManualTimeSource time;
};

TEST_F(E2eScaleWindowFtpImport, TheImportTimerStoresTheTerminalsLinesAndWaitsForItsInterval) {
    AddFakeScale({{"IMPORT_FTP_IS_ACTIVE", "1"},
                  {"IMPORT_FTP_HOST", peer.HostPort()},
                  {"IMPORT_FTP_USER", QString::fromLatin1(FtpPeer::User)},
                  {"IMPORT_FTP_PASSWORD", TEncryptStr::EncryptString(QString::fromLatin1(FtpPeer::Password))},
                  {"IMPORT_FTP_FOLDER", "in"},
                  {"IMPORT_FTP_INTERVAL", "30"}});
    peer.Put(QStringLiteral("in/w1.txt"), "5;1500;500;1000;T-1\n");
    auto* window = new TFormScale(ScaleId, QStringLiteral("Scale"), nullptr, &time);
    window->ShowInWorkspace();

    ASSERT_TRUE(window->Timers().IsImportFtpRunning());
    time.Advance(29999);
    QTest::qWait(200);
    EXPECT_EQ(Weighings(), 0) << "not before the interval";
    time.Advance(1);
    EXPECT_FALSE(window->Timers().IsImportFtpRunning()) << "stopped while the import runs";
    WAIT_UNTIL(window->Timers().IsImportFtpRunning(), 20000);
    EXPECT_EQ(Weighings(), 1);
    EXPECT_FALSE(peer.Exists(QStringLiteral("in/w1.txt")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT VALUE_NET FROM WEIGHTINGS WHERE ID_SCALE = %1").arg(ScaleId))
                  .toDouble(),
              1000.0);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS_LOG WHERE TYPE_MSG = 4 AND INFO = 'FTP OK' "
                              "AND ID_SCALE = %1")
                   .arg(ScaleId))
            .toInt(),
        1);

    peer.Put(QStringLiteral("in/w2.txt"), "6;2500;500;2000;T-2\n");
    time.Advance(30000);
    WAIT_EQ(Weighings(), 2, 20000);
}

} // namespace
