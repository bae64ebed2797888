#pragma once

#include "uBaseControlBind.h"

// The widget side of TBaseControlBind for Qt's editors and TFolderPathEdit:
// which kind an editor is, the signal that tells of an edit, and how its
// value is read and shown. Install() makes every binding of the process use
// it; the program and the test runner call it before any window exists.
class TWidgetControlAccess : public TBaseControlBind::TControlAccess {
public:
    using TControlKind = TBaseControlBind::TControlKind;
    using TBinding = TBaseControlBind::TBinding;

    static void Install();

    TControlKind KindOf(QObject* control) const override;
    void Hook(QObject* control, TControlKind kind, QObject* context,
              std::function<void()> changed) const override;
    QVariant Read(const TBinding& binding, const QMetaProperty& property) const override;
    bool Push(const TBinding& binding, const QVariant& value) const override;
    QString BuddyLabelText(QObject* control) const override;
    void LimitLength(QObject* control, TControlKind kind, int maxLength,
                     std::function<void(qsizetype length)> refused) const override;
};
