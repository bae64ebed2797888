#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;
class TItemSettingModuleReader;

// What the per-scale settings page needs from areas it cannot see (device
// modules, card readers, FTP). Each hook is empty until its area installs it
// at program start; the page disables the button of an empty hook.
//
// A connection test must not block the window thread the scale windows
// share: it starts the attempt and calls done later (on that thread, with
// context as receiver) with an empty text on success or the failure's text.
struct TOneScaleSettingsHooks {
    using TDone = std::function<void(const QString& failure)>;
    using TEndpointTest = std::function<void(const QString& host, qint32 port, QObject* context, TDone done)>;

    struct TFtpTestArgs {
        QString HostPort;
        QString Folder;
        QString User;
        QString Password;
    };

    // The PLC module opening the PLC's address.
    TEndpointTest TestPlc;
    // A measuring-camera reading module opening the camera's address
    // (cameraNr 1 or 2). Without it the page tries a plain TCP connection.
    std::function<void(qint32 cameraNr, const QString& host, qint32 port, QObject* context, TDone done)>
        TestMeasuringCamera;
    // Logging in to the FTP server of the scale's import.
    std::function<void(const TFtpTestArgs& args, QObject* context, TDone done)> TestFtp;
    // The card-reader sub-page editing the reader settings, owned by parent.
    std::function<QWidget*(TItemSettingModuleReader& reader, QWidget* parent)> CreateReaderPage;
};

// The process's hooks; areas fill them in before any settings window opens.
TOneScaleSettingsHooks& OneScaleSettingsHooks();
