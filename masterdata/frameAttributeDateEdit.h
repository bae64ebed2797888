#pragma once

#include "frameAncestorForAttribute.h"

#include <QDateTimeEdit>

// A date (or date-and-time) editor that can be empty: its minimum shows as a
// blank and means "no date". Delete or Backspace over the whole text empties
// it; stepping or opening the calendar from the blank starts at today.
class TEmptyableDateTimeEdit : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit TEmptyableDateTimeEdit(bool withTime, QWidget* parent = nullptr);
    bool IsEmpty() const;
    void Clear();
    void stepBy(int steps) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// A date attribute (data type 13) or a date-and-time attribute (14).
class TFormAttributeDateEdit : public TFormAncestorForAttribute {
    Q_OBJECT
public:
    static TFormAttributeDateEdit* CreateDate(QWidget* owner, int componentSize, TAttributeType* value);
    static TFormAttributeDateEdit* CreateDateTime(QWidget* owner, int componentSize, TAttributeType* value);
    ~TFormAttributeDateEdit() override;

    bool FocusEditor() override;
    void ResetValue(bool clearValues) override;
    void ShowValue() override;
    void BindAttribute() override;
    void UnbindAttribute() override;
    void SetReadOnly(bool value) override;

    QLabel* lblAttrName = nullptr;
    TEmptyableDateTimeEdit* dateEdit = nullptr;

private:
    TFormAttributeDateEdit(QWidget* owner, int componentSize, bool withTime, TAttributeType* value);
    void EditorChanged();
};
