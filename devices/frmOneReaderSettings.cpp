/*
 * Builds the editors for a scale's card reader and binds them to the reader's properties through
 * the base page, which also handles deletion.
 */
#include "frmOneReaderSettings.h"

#include "cItemScale.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

TFormOneReaderSettings::TFormOneReaderSettings(QWidget* parent, TItemSettingModuleReader* reader)
    : TFormOneModuleSettings(reader, parent), m_reader(reader) {
    setObjectName(QStringLiteral("TFormOneReaderSettings"));
    chbIsActive = new QCheckBox(tr("Active"), this);
    chbIsActive->setObjectName(QStringLiteral("chbIsActive"));
    seNr = new QSpinBox(this);
    seNr->setObjectName(QStringLiteral("seNr"));
    seNr->setRange(1, 9999);
    seNr->setValue(1);
    edtIp = new QLineEdit(this);
    edtIp->setObjectName(QStringLiteral("edtIp"));
    seIpPort = new QSpinBox(this);
    seIpPort->setObjectName(QStringLiteral("seIpPort"));
    // The full port range must be in place before binding, since a spin box otherwise stops at 99
    // and would cut a port such as 4001.
    seIpPort->setRange(0, 65535);
    chbLogActive = new QCheckBox(tr("Saving log files"), this);
    chbLogActive->setObjectName(QStringLiteral("chbLogActive"));

    // The check boxes carry their own text, so their caption is empty and they take the whole row.
    AddRow({}, chbIsActive, "ReaderIsActive");
    AddRow(tr("Reader No."), seNr, "ReaderNumber");
    AddRow(tr("IP"), edtIp, "ReaderIp");
    AddRow(tr("Port no."), seIpPort, "ReaderIpPort");
    AddRow({}, chbLogActive, "IsLogActive");
}

// The handler is optional; the base page has already marked the reader settings deleted by now.
void TFormOneReaderSettings::RaiseDeleted() {
    if (OnDelete)
        OnDelete(m_reader);
}
