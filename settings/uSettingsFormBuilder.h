#pragma once

#include "cManagerSettings.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QWidget;
class TBaseControlBind;

// Lays out the bound editors of one settings page: each row is a caption and
// an editor named after its property ("Ed" + property) and bound to it.
class TSettingsFormBuilder {
public:
    TSettingsFormBuilder(TBaseControlBind& record, QWidget* page);

    // A titled group that the next rows go into; an empty title ends it.
    QGroupBox* Group(const QString& title);
    QCheckBox* Check(const QString& caption, const char* property);
    QLineEdit* Text(const QString& caption, const char* property, int maxLength, bool masked = false);
    QSpinBox* Number(const QString& caption, const char* property, int minimum, int maximum);
    // A fixed list of (ID, name) entries; the ID is what the property holds.
    QComboBox* Choice(const QString& caption, const char* property,
                      const TManagerSettings::TLookupList& items);
    // Any other widget in a row of its own (caption may be empty).
    void Row(const QString& caption, QWidget* widget);
    QFormLayout* Layout() const { return m_current; }

private:
    template <typename T> T* Bound(const QString& caption, const char* property, T* editor);

    TBaseControlBind& m_record;
    QWidget* m_page;
    QFormLayout* m_pageLayout;
    QFormLayout* m_current;
};
