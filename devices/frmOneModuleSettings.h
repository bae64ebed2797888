#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QFormLayout;
class QPushButton;
class TBaseControlBind;

// A borderless page that edits one configured module (a scale's card reader,
// an IO module) through the property binding: every edit goes straight into
// the bound record, and nothing is saved until its owner saves the settings.
// "Delete" marks the record deleted once and tells the owner once; the page
// frees itself when closed and unbinds its editors when destroyed.
class TFormOneModuleSettings : public QWidget {
    Q_OBJECT
public:
    QAction* ActDelete() const { return m_actDelete; }
    QPushButton* BtnDelete() const { return m_btnDelete; }

    // "Delete": nothing when the record is already deleted.
    void actDeleteExecute();

protected:
    TFormOneModuleSettings(TBaseControlBind* record, QWidget* parent);
    ~TFormOneModuleSettings() override;

    // A labelled editor bound to the record's property (caption empty: the
    // editor carries its own, as a check box does).
    void AddRow(const QString& caption, QWidget* editor, const char* propertyName);
    // The owner's delete event, raised once the record is marked deleted.
    virtual void RaiseDeleted() = 0;

private:
    QPointer<TBaseControlBind> m_record;
    QList<QWidget*> m_bound;
    QFormLayout* m_form;
    QAction* m_actDelete;
    QPushButton* m_btnDelete;
};
