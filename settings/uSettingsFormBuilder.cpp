/*
 * Builds a settings page row by row: an editor method creates its widget, sets it up and passes it
 * to Bound, which names it, puts it into the current layout and binds it to the record. The
 * current layout starts as the page's own and Group switches it, so the order of calls decides
 * where a row lands.
 */
#include "uSettingsFormBuilder.h"

#include "cItemDBBase.h"
#include "uBaseControlBind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

TSettingsFormBuilder::TSettingsFormBuilder(TBaseControlBind& record, QWidget* page)
    : m_record(record), m_page(page), m_pageLayout(new QFormLayout(page)), m_current(m_pageLayout) {}

QGroupBox* TSettingsFormBuilder::Group(const QString& title) {
    if (title.isEmpty()) {
        m_current = m_pageLayout;
        return nullptr;
    }
    // The group is added to the page's layout even while another group is current, so groups
    // follow one another and do not nest.
    auto* group = new QGroupBox(title, m_page);
    m_current = new QFormLayout(group);
    m_pageLayout->addRow(group);
    return group;
}

// Callers finish the editor's limits and entries first, so it is complete when the record gets it.
template <typename T>
T* TSettingsFormBuilder::Bound(const QString& caption, const char* property, T* editor) {
    editor->setObjectName(QStringLiteral("Ed") + QLatin1String(property));
    if (caption.isEmpty())
        m_current->addRow(editor);
    else
        m_current->addRow(caption, editor);
    m_record.BindControl(editor, QLatin1String(property));
    return editor;
}

QCheckBox* TSettingsFormBuilder::Check(const QString& caption, const char* property) {
    auto* box = new QCheckBox(caption, m_page);
    // The box shows its own caption; the empty one makes the row span both columns.
    return Bound(QString(), property, box);
}

QLineEdit* TSettingsFormBuilder::Text(const QString& caption, const char* property, int maxLength,
                                      bool masked) {
    auto* edit = new QLineEdit(m_page);
    edit->setMaxLength(maxLength);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    return Bound(caption, property, edit);
}

QSpinBox* TSettingsFormBuilder::Number(const QString& caption, const char* property, int minimum,
                                       int maximum) {
    auto* spin = new QSpinBox(m_page);
    // QSpinBox clamps to its range, 0 to 99 by default: a 500 set before this line would end as
    // 99.
    spin->setRange(minimum, maximum);
    return Bound(caption, property, spin);
}

QComboBox* TSettingsFormBuilder::Choice(const QString& caption, const char* property,
                                        const TManagerSettings::TLookupList& items) {
    auto* combo = new QComboBox(m_page);
    for (const TItemDBBase* item : items)
        combo->addItem(item->Name(), item->Id());
    return Bound(caption, property, combo);
}

void TSettingsFormBuilder::Row(const QString& caption, QWidget* widget) {
    if (caption.isEmpty())
        m_current->addRow(widget);
    else
        m_current->addRow(caption, widget);
}
