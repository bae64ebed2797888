/*
 * Joins a line edit and a folder button into one field whose only state is the edit's text.
 * Typing, SetPath and the dialog all change that text, and its textChanged signal is passed on as
 * PathChanged.
 */
#include "uFolderPathEdit.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TFolderPathEdit::TFolderPathEdit(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_edit = new QLineEdit(this);
    m_button = new QToolButton(this);
    m_button->setText(QStringLiteral("..."));
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &TFolderPathEdit::PathChanged);
    connect(m_button, &QToolButton::clicked, this, &TFolderPathEdit::ChooseFolder);
}

QString TFolderPathEdit::Path() const {
    return m_edit->text();
}

void TFolderPathEdit::SetPath(const QString& path) {
    m_edit->setText(path);
}

void TFolderPathEdit::ChooseFolder() {
    // The dialog starts at the current path and returns an empty string when cancelled, which
    // leaves the path untouched.
    const QString chosen = QFileDialog::getExistingDirectory(this, QString(), Path());
    if (!chosen.isEmpty())
        SetPath(chosen);
}
