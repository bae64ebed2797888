// The player is tested over a fake backend: the CI machines have no audio
// device, so a real sound can never be heard to end there.
#include "cManagerPlayerSound.h"
#include "support/TempDataFolder.h"

#include <QAudioDevice>
#include <QMediaDevices>

#include <gtest/gtest.h>

namespace {

// What the backend was asked to do; outlives the backend, which the player
// owns.
struct SoundCalls {
    QStringList played;
    int stops = 0;
};

// Nothing ends by itself here: a sound counts as playing until the test calls End, which fires the
// inherited Finished callback as a real backend would at the end of a file.
struct FakeSoundBackend : ISoundBackend {
    explicit FakeSoundBackend(SoundCalls& calls) : calls(calls) {}
    void Play(const QString& fileName) override { calls.played.append(fileName); }
    void Stop() override { ++calls.stops; }
    void End() { Finished(); }

    SoundCalls& calls;
};

class PlayerSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Four bytes are enough, because the fake only records the file name and never decodes the
        // file.
        soundFile = data.writeFile("files/ring_01.wav", "RIFF");
        auto owned = std::make_unique<FakeSoundBackend>(calls);
        // The plain pointer is taken before ownership moves to the player. It is valid only while
        // the player lives.
        backend = owned.get();
        player = std::make_unique<TManagerPlayerSound>(std::move(owned), soundFile);
    }

    TempDataFolder data;
    QString soundFile;
    // Declared before the player, so it is destroyed after it and the backend's reference stays
    // valid to the end.
    SoundCalls calls;
    FakeSoundBackend* backend = nullptr;
    std::unique_ptr<TManagerPlayerSound> player;
};

} // namespace

TEST_F(PlayerSoundTest, StartWhilePlayingIsRefusedUntilTheSoundEnds) {
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(player->IsArmed());
    ASSERT_TRUE(player->Start());
    EXPECT_TRUE(player->IsPlaying());
    // A refused Start must not reach the backend either, so the list still holds one file.
    EXPECT_FALSE(player->Start());
    EXPECT_EQ(calls.played, QStringList{soundFile});
    backend->End();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(player->Start());
    EXPECT_EQ(calls.played.size(), 2);
}

TEST_F(PlayerSoundTest, StopDisarmsAndStartPlaysAgain) {
    player->Start();
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->IsArmed());
    EXPECT_EQ(calls.stops, 1);
    // Start arms the player again by itself; no separate call is needed after Stop.
    EXPECT_TRUE(player->Start());
    EXPECT_TRUE(player->IsArmed());
    EXPECT_EQ(calls.played.size(), 2);
}

TEST_F(PlayerSoundTest, ClosingTheWindowStopsTheSound) {
    player->Start();
    player.reset();
    // The backend went with the player, so the count is read from calls and not through the
    // backend pointer.
    EXPECT_EQ(calls.stops, 1);
}

TEST(PlayerSound, MissingSoundFileIsSilent) {
    TempDataFolder data;
    for (const QString& missing : {data.filePath("files/ring_01.wav"), data.filePath("")}) {
        SoundCalls calls;
        TManagerPlayerSound player(std::make_unique<FakeSoundBackend>(calls), missing);
        // Start answers true although nothing plays. False is kept for a sound still running, and
        // a missing file must not look like that.
        EXPECT_TRUE(player.Start()) << "the weighing goes on";
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_TRUE(calls.played.isEmpty());
        EXPECT_TRUE(player.Start());
    }
}

TEST(PlayerSound, WithoutAnAudioDeviceTheRealBackendFreesThePlayerAtOnce) {
    // With an audio device the sound might really play and keep the player busy, so the
    // expectations hold only without one.
    if (!QMediaDevices::audioOutputs().isEmpty())
        GTEST_SKIP() << "this machine has an audio device";
    TempDataFolder data;
    // Passing no backend makes the player use the real one.
    TManagerPlayerSound player(nullptr, data.writeFile("files/ring_01.wav", "RIFF"));
    EXPECT_TRUE(player.Start());
    EXPECT_FALSE(player.IsPlaying()) << "a station without sound must not stay busy";
    EXPECT_TRUE(player.Start());
}
