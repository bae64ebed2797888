#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QSoundEffect;

// What plays one sound file. Playback runs on its own, so the window never
// waits for the sound; Finished must be called once the sound has ended or
// could not be played.
class ISoundBackend {
public:
    virtual ~ISoundBackend() = default;
    virtual void Play(const QString& fileName) = 0;
    virtual void Stop() = 0;

    std::function<void()> Finished;
};

// The program's backend: QSoundEffect.
class TSoundEffectBackend : public QObject, public ISoundBackend {
    Q_OBJECT
public:
    explicit TSoundEffectBackend(QObject* parent = nullptr);
    ~TSoundEffectBackend() override;

    void Play(const QString& fileName) override;
    void Stop() override;

private:
    void ReportFinished();

    QSoundEffect* m_effect;
    bool m_started = false;
};

// The weighing sound of one scale window: files/ring_01.wav beside the
// executable, played once after a weighing. A missing file plays nothing and
// is not reported. While the sound plays, another Start is refused.
class TManagerPlayerSound {
public:
    // backend null: the QSoundEffect backend. fileName empty: the program's
    // sound file.
    explicit TManagerPlayerSound(std::unique_ptr<ISoundBackend> backend = nullptr,
                                 const QString& fileName = {});
    ~TManagerPlayerSound();
    TManagerPlayerSound(const TManagerPlayerSound&) = delete;
    TManagerPlayerSound& operator=(const TManagerPlayerSound&) = delete;

    static QString DefaultSoundFile();

    // Arms the player; false (nothing else done) while a sound is playing,
    // else plays the sound when the file exists and answers true.
    bool Start();
    // Disarms the player and stops the sound.
    void Stop();

    bool IsPlaying() const { return m_playing; }
    bool IsArmed() const { return m_armed; }

private:
    void Play();

    std::unique_ptr<ISoundBackend> m_backend;
    QString m_fileName;
    bool m_playing = false;
    bool m_armed = true;
};
