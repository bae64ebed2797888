#pragma once

#include "frmOneModuleSettings.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QSpinBox;
class TItemSettingModuleIO;

// The page that edits one IO module of the settings' module list; the
// settings window shows one per module.
class TFormOneIOSettings : public TFormOneModuleSettings {
    Q_OBJECT
public:
    // module: an entry of the edited settings' list (not owned; it must
    // outlive the page).
    TFormOneIOSettings(QWidget* parent, TItemSettingModuleIO* module);

    // Raised once when "Delete" marks the module deleted; the settings
    // window then removes the page.
    std::function<void(TItemSettingModuleIO* module)> OnDelete;

    QCheckBox* chbIoIsActive;
    QSpinBox* seNr;
    QLineEdit* edtIoIp;
    QSpinBox* seIoIpPort;

protected:
    void RaiseDeleted() override;

private:
    TItemSettingModuleIO* m_module;
};
