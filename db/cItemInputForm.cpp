/*
 * Reads a dialog field's variant as text, boolean or integer, with null turned into an empty
 * value, and builds the input form with its four fields as QObject children, which are freed with
 * it.
 */
#include "cItemInputForm.h"

TItemPropertyForm::TItemPropertyForm(QObject* parent) : TBaseControlBind(parent) {}

QString TItemPropertyForm::GetValueAsString() const {
    return FItemValue.isNull() ? QString() : FItemValue.toString();
}

bool TItemPropertyForm::GetValueAsBoolean() const {
    return FItemValue.isNull() ? false : FItemValue.toBool();
}

qint32 TItemPropertyForm::GetValueAsInteger() const {
    return FItemValue.isNull() ? 0 : FItemValue.toInt();
}

TItemInputForm::TItemInputForm(QObject* parent)
    : TBaseControlBind(parent), FTextProperty(new TItemPropertyForm(this)),
      FBoolProperty1(new TItemPropertyForm(this)), FBoolProperty2(new TItemPropertyForm(this)),
      FIntProperty(new TItemPropertyForm(this)) {}
