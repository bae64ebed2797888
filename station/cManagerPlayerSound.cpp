/*
 * Plays one sound file without blocking and keeps track of whether it is still running.
 * TManagerPlayerSound decides whether a sound may start and hands the file to its backend, which
 * calls Finished when the sound ends or cannot be played; that call clears m_playing and lets the
 * next Start through.
 */
#include "cManagerPlayerSound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

TSoundEffectBackend::TSoundEffectBackend(QObject* parent)
    : QObject(parent), m_effect(new QSoundEffect(this)) {
    // A change to not playing counts as the end only after playback was seen to begin.
    connect(m_effect, &QSoundEffect::playingChanged, this, [this] {
        if (m_effect->isPlaying())
            m_started = true;
        else if (m_started)
            ReportFinished();
    });
    // A file that cannot be decoded (or no audio device) never starts
    // playing; without this the player would wait for it for ever.
    connect(m_effect, &QSoundEffect::statusChanged, this, [this] {
        if (m_effect->status() == QSoundEffect::Error)
            ReportFinished();
    });
}

TSoundEffectBackend::~TSoundEffectBackend() = default;

void TSoundEffectBackend::Play(const QString& fileName) {
    m_started = false;
    // Without an output device QSoundEffect claims to play for ever.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        ReportFinished();
        return;
    }
    const QUrl source = QUrl::fromLocalFile(fileName);
    if (m_effect->source() != source)
        m_effect->setSource(source);
    m_effect->play(); // starts once loaded
    // When the same broken file is played again, its source is not set anew and no status change
    // follows, so the error is picked up here.
    if (m_effect->status() == QSoundEffect::Error)
        ReportFinished();
}

void TSoundEffectBackend::Stop() {
    // Cleared before stopping, so the change to not playing is not reported as a finished sound.
    m_started = false;
    m_effect->stop();
}

void TSoundEffectBackend::ReportFinished() {
    m_started = false;
    if (Finished)
        Finished();
}

TManagerPlayerSound::TManagerPlayerSound(std::unique_ptr<ISoundBackend> backend, const QString& fileName)
    : m_backend(backend ? std::move(backend) : std::make_unique<TSoundEffectBackend>()),
      m_fileName(fileName.isEmpty() ? DefaultSoundFile() : fileName) {
    m_backend->Finished = [this] { m_playing = false; };
}

TManagerPlayerSound::~TManagerPlayerSound() {
    Stop();
    // The backend is destroyed after this body; without the callback it can no longer reach the
    // player.
    m_backend->Finished = nullptr;
}

QString TManagerPlayerSound::DefaultSoundFile() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/files/ring_01.wav");
}

bool TManagerPlayerSound::Start() {
    m_armed = true;
    if (m_playing)
        return false;
    Play();
    return true;
}

void TManagerPlayerSound::Stop() {
    m_armed = false;
    if (m_playing)
        m_backend->Stop();
    m_playing = false;
}

void TManagerPlayerSound::Play() {
    if (!m_armed || !QFileInfo(m_fileName).isFile()) {
        m_playing = false;
        return;
    }
    // Set before the call because the backend may call Finished from within Play, for instance
    // without an audio device. Set afterwards, the flag would stay true and block later starts.
    m_playing = true;
    m_backend->Play(m_fileName);
}
