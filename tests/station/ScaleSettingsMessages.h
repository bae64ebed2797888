#pragma once

#include "frmAppMessages.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers every message box the program shows while it lives, in order,
// and keeps their texts: questions get the answer of Answer (Yes unless
// told), the other boxes are closed.
class TMessageBoxAnswers {
public:
    TMessageBoxAnswers() {
        QObject::connect(&FPoll, &QTimer::timeout, [this] { Poll(); });
        FPoll.start(5);
    }

    bool Answer = true;
    QStringList Texts;

private:
    void Poll() {
        auto* box = qobject_cast<TFormAppMessages*>(QApplication::activeModalWidget());
        if (!box || box == FLast)
            return;
        FLast = box;
        QString text;
        for (QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                text = label->text();
        Texts << text;
        if (box->Kind() == TFormAppMessages::TKind::Question)
            box->done(Answer ? TFormAppMessages::mrYes : TFormAppMessages::mrNo);
        else
            box->done(TFormAppMessages::mrOk);
    }

    QTimer FPoll;
    QPointer<TFormAppMessages> FLast;
};
