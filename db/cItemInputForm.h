#pragma once

#include "uBaseControlBind.h"
#include "uResultRec.h"

#include <QString>
#include <QVariant>

// One field of a one-value input dialog: the edited value, whether the
// dialog shows the field, its caption, and for text fields masking and length.
class TItemPropertyForm : public TBaseControlBind {
    Q_OBJECT
    Q_PROPERTY(QVariant ItemValue READ ItemValue WRITE SetItemValue)
    Q_PROPERTY(bool ItemVisible READ ItemVisible WRITE SetItemVisible)
    Q_PROPERTY(QString ItemCaption READ ItemCaption WRITE SetItemCaption)
public:
    explicit TItemPropertyForm(QObject* parent = nullptr);

    QVariant ItemValue() const { return FItemValue; }
    void SetItemValue(const QVariant& value) { FItemValue = value; }
    bool ItemVisible() const { return FItemVisible; }
    void SetItemVisible(bool value) { FItemVisible = value; }
    QString ItemCaption() const { return FItemCaption; }
    void SetItemCaption(const QString& value) { FItemCaption = value; }

    bool IsPassword = false;
    qint32 MaxLength = 100;

    QString GetValueAsString() const;
    // Null reads as false.
    bool GetValueAsBoolean() const;
    // Null (or text that is no number) reads as 0.
    qint32 GetValueAsInteger() const;

private:
    QVariant FItemValue = NullVariant();
    bool FItemVisible = false;
    QString FItemCaption;
};

// Describes one input dialog: its caption and its fields. The caller creates
// it, fills it, shows a dialog on it and reads the result from it; the
// dialog never frees it. It owns its four fields.
class TItemInputForm : public TBaseControlBind {
    Q_OBJECT
    Q_PROPERTY(QString FormCaption READ FormCaption WRITE SetFormCaption)
    Q_PROPERTY(TItemPropertyForm* TextProperty READ TextProperty CONSTANT)
    Q_PROPERTY(TItemPropertyForm* BoolProperty1 READ BoolProperty1 CONSTANT)
    Q_PROPERTY(TItemPropertyForm* BoolProperty2 READ BoolProperty2 CONSTANT)
    Q_PROPERTY(TItemPropertyForm* IntProperty READ IntProperty CONSTANT)
public:
    explicit TItemInputForm(QObject* parent = nullptr);

    QString FormCaption() const { return FFormCaption; }
    void SetFormCaption(const QString& value) { FFormCaption = value; }

    // The text field of the text dialog.
    TItemPropertyForm* TextProperty() const { return FTextProperty; }
    // The two check boxes of the text dialog.
    TItemPropertyForm* BoolProperty1() const { return FBoolProperty1; }
    TItemPropertyForm* BoolProperty2() const { return FBoolProperty2; }
    // The chosen entity ID of the choice dialog.
    TItemPropertyForm* IntProperty() const { return FIntProperty; }

private:
    QString FFormCaption;
    TItemPropertyForm* FTextProperty;
    TItemPropertyForm* FBoolProperty1;
    TItemPropertyForm* FBoolProperty2;
    TItemPropertyForm* FIntProperty;
};
