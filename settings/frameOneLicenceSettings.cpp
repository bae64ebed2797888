/*
 * Shows one licence record in a coloured group box with five edits bound straight to the record's
 * properties, so typing changes the referenced TLicence and not a copy. The delete and activate
 * buttons hand the record to TManagerLicence; on success OnLicenceChanged tells the owner, on
 * failure the reason is shown. The record must outlive the frame, because the destructor unbinds
 * the edits from it.
 */
#include "frameOneLicenceSettings.h"

#include "cItemLicence.h"
#include "cManagerLicence.h"
#include "frmAppMessages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFormOneLicenceSettings::TFormOneLicenceSettings(TLicence& licence, QWidget* parent)
    : QWidget(parent), FLicence(licence) {
    setObjectName(QStringLiteral("FormOneLicenceSettings"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    FBox = new QGroupBox(licence.LicenceName(), this);
    FBox->setObjectName(QStringLiteral("GbLicence"));
    // Deleted is tested first, so a record that is both deleted and active turns red. The selector
    // names GbLicence, which keeps the colour off the child widgets.
    if (licence.IsDeleted())
        FBox->setStyleSheet(QStringLiteral("QGroupBox#GbLicence { background-color: #ff0000; }"));
    else if (licence.IsActive())
        FBox->setStyleSheet(QStringLiteral("QGroupBox#GbLicence { background-color: #a6caf0; }"));
    outer->addWidget(FBox);

    auto* boxLayout = new QHBoxLayout(FBox);
    auto* fields = new QFormLayout();
    boxLayout->addLayout(fields, 1);
    auto* buttons = new QVBoxLayout();
    boxLayout->addLayout(buttons);

    // The property name drives both the binding and the object name, while the caption is only
    // translated text: Location is shown as City/town and its edit is called EdLocation.
    const struct {
        QString caption;
        const char* property;
    } rows[] = {{tr("Name"), "Name"},
                {tr("Address"), "Address"},
                {tr("City/town"), "Location"},
                {tr("Phone"), "Phone"},
                {tr("Fax"), "Fax"}};
    for (const auto& row : rows) {
        auto* edit = new QLineEdit(FBox);
        edit->setObjectName(QStringLiteral("Ed") + QLatin1String(row.property));
        fields->addRow(row.caption, edit);
        FLicence.BindControl(edit, QLatin1String(row.property));
        FEdits.append(edit);
    }

    auto* deleteButton = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QString(), FBox);
    deleteButton->setObjectName(QStringLiteral("BtnDelete"));
    deleteButton->setToolTip(tr("Delete licence"));
    auto* activeButton =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QString(), FBox);
    activeButton->setObjectName(QStringLiteral("BtnSetActive"));
    activeButton->setToolTip(tr("Set licence as active"));
    buttons->addWidget(deleteButton);
    buttons->addWidget(activeButton);
    buttons->addStretch(1);
    connect(deleteButton, &QPushButton::clicked, this, &TFormOneLicenceSettings::DeleteLicence);
    connect(activeButton, &QPushButton::clicked, this, &TFormOneLicenceSettings::SetActive);
}

// The edits are child widgets and still exist here; QWidget's destructor deletes them after this
// body, when the record no longer refers to them.
TFormOneLicenceSettings::~TFormOneLicenceSettings() {
    for (QLineEdit* edit : FEdits)
        FLicence.UnbindControl(edit);
}

void TFormOneLicenceSettings::DeleteLicence() {
    TResultRec result;
    TManagerLicence::GetInstance()->DeleteLicence(FLicence, result);
    if (!result.IsOk) {
        if (!result.Info.isEmpty())
            ShowErrorMessage(result.Info);
        return;
    }
    // Called last, because the owner may replace this frame in response.
    if (OnLicenceChanged)
        OnLicenceChanged(FLicence);
}

// A refusal is shown as a warning, and the owner is told only when the record really became the
// active one.
void TFormOneLicenceSettings::SetActive() {
    TResultRec result;
    if (!TManagerLicence::GetInstance()->SetActiveLicence(FLicence, result)) {
        if (!result.Info.isEmpty())
            ShowWarningMessage(result.Info);
        return;
    }
    if (OnLicenceChanged)
        OnLicenceChanged(FLicence);
}

void TFormOneLicenceSettings::mousePressEvent(QMouseEvent* event) {
    // Clicking beside the edits takes the focus from the edit being typed in, which makes it emit
    // editingFinished.
    setFocus();
    QWidget::mousePressEvent(event);
}
