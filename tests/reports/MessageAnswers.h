#pragma once

#include "frmAppMessages.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTimer>

// Answers every message box while it lives, the way the user would (the
// given answer to a question, OK to the others), and keeps their texts, so a
// test that expects none or several never hangs on one.
class TMessageAnswers {
public:
    explicit TMessageAnswers(int answer = TFormAppMessages::mrYes) {
        QObject::connect(&FPoll, &QTimer::timeout, [this, answer] {
            auto* box = qobject_cast<TFormAppMessages*>(QApplication::activeModalWidget());
            if (!box)
                return;
            QString text;
            for (QLabel* label : box->findChildren<QLabel*>())
                text += label->text();
            Texts << text;
            box->done(box->Kind() == TFormAppMessages::TKind::Question ? answer : TFormAppMessages::mrOk);
        });
        FPoll.start(5);
    }
    TMessageAnswers(const TMessageAnswers&) = delete;
    TMessageAnswers& operator=(const TMessageAnswers&) = delete;

    QStringList Texts;

private:
    QTimer FPoll;
};
