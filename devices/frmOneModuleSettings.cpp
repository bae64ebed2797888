/*
 * Lays out a form with a delete button below it, binds each added editor to a property of the
 * record, and undoes those bindings when the page is destroyed.
 */
#include "frmOneModuleSettings.h"

#include "uBaseControlBind.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFormOneModuleSettings::TFormOneModuleSettings(TBaseControlBind* record, QWidget* parent)
    : QWidget(parent), m_record(record) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    m_form = new QFormLayout();
    outer->addLayout(m_form);
    m_actDelete = new QAction(tr("Delete"), this);
    m_actDelete->setObjectName(QStringLiteral("actDelete"));
    connect(m_actDelete, &QAction::triggered, this, &TFormOneModuleSettings::actDeleteExecute);
    m_btnDelete = new QPushButton(m_actDelete->text(), this);
    m_btnDelete->setObjectName(QStringLiteral("btnDelete"));
    // The button triggers the action, so both ways of deleting run through actDeleteExecute().
    connect(m_btnDelete, &QPushButton::clicked, m_actDelete, &QAction::trigger);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_btnDelete);
    outer->addLayout(buttons);
    outer->addStretch();
}

TFormOneModuleSettings::~TFormOneModuleSettings() {
    // The guarded pointer turns null if the record was destroyed first, and then there is nothing
    // left to unbind.
    if (!m_record)
        return;
    for (QWidget* editor : std::as_const(m_bound))
        m_record->UnbindControl(editor);
}

void TFormOneModuleSettings::AddRow(const QString& caption, QWidget* editor, const char* propertyName) {
    if (caption.isEmpty())
        m_form->addRow(editor);
    else
        m_form->addRow(caption, editor);
    // Without a record the row is still shown, but its editor stays unbound.
    if (!m_record)
        return;
    m_record->BindControl(editor, QString::fromLatin1(propertyName));
    m_bound.append(editor);
}

void TFormOneModuleSettings::actDeleteExecute() {
    if (!m_record || m_record->property("IsDeleted").toBool())
        return;
    // The mark is set before the owner is told, so a second "Delete" during or after the callback
    // does nothing.
    m_record->setProperty("IsDeleted", true);
    RaiseDeleted();
}
