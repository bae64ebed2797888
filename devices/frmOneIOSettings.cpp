/*
 * Builds the editors for one IO module and binds them to its properties through the base page,
 * which also handles deletion.
 */
#include "frmOneIOSettings.h"

#include "cItemSettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

TFormOneIOSettings::TFormOneIOSettings(QWidget* parent, TItemSettingModuleIO* module)
    : TFormOneModuleSettings(module, parent), m_module(module) {
    setObjectName(QStringLiteral("TFormOneIOSettings"));
    chbIoIsActive = new QCheckBox(tr("Active module"), this);
    chbIoIsActive->setObjectName(QStringLiteral("chbIoIsActive"));
    seNr = new QSpinBox(this);
    seNr->setObjectName(QStringLiteral("seNr"));
    // The range is set before AddRow() binds the box: with the default range of 0 to 99, a number
    // such as 250 would be cut to 99.
    seNr->setRange(1, 9999);
    seNr->setValue(1);
    edtIoIp = new QLineEdit(this);
    edtIoIp->setObjectName(QStringLiteral("edtIoIp"));
    seIoIpPort = new QSpinBox(this);
    seIoIpPort->setObjectName(QStringLiteral("seIoIpPort"));
    seIoIpPort->setRange(0, 65535);

    AddRow({}, chbIoIsActive, "IoIsActive");
    AddRow(tr("Module no."), seNr, "IoNumber");
    AddRow(tr("IP"), edtIoIp, "IoIp");
    AddRow(tr("Port no."), seIoIpPort, "IoIpPort");
}

// Passes on the module with its own type; without a handler, the module is still marked deleted.
void TFormOneIOSettings::RaiseDeleted() {
    if (OnDelete)
        OnDelete(m_module);
}
