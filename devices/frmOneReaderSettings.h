#pragma once

#include "frmOneModuleSettings.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QSpinBox;
class TItemSettingModuleReader;

// The page that edits a scale's TCP card reader settings, placed by the
// scale's settings page on its reader panel.
class TFormOneReaderSettings : public TFormOneModuleSettings {
    Q_OBJECT
public:
    // reader: the scale's reader settings (not owned; it must outlive the page).
    TFormOneReaderSettings(QWidget* parent, TItemSettingModuleReader* reader);

    // Optional: raised once when "Delete" marks the reader settings deleted.
    std::function<void(TItemSettingModuleReader* reader)> OnDelete;

    QCheckBox* chbIsActive;
    QSpinBox* seNr;
    QLineEdit* edtIp;
    QSpinBox* seIpPort;
    QCheckBox* chbLogActive;

protected:
    void RaiseDeleted() override;

private:
    TItemSettingModuleReader* m_reader;
};
