#pragma once

#include <QList>
#include <QObject>
#include <QString>

class ITimeSource;
class TScaleWindowTimers;
struct TWeighingState;

// The alert mails of one scale window: the no-weighing check of its 45 s
// timer and the XH rules matched against the indicator's error texts. Mails
// go out on a worker and never open a message box; a failure is logged, and
// a no-weighing rule whose mail failed is not kept as sent, so the next
// check mails it again. Belongs to the window (its owner).
class TScaleAlertMails : public QObject {
    Q_OBJECT
public:
    TScaleAlertMails(qint32 idScale, const QString& scaleName, TWeighingState& state, ITimeSource& time,
                     QObject* owner);

    // Plugs the check into the window's timers.
    void Wire(TScaleWindowTimers& timers);
    // Window show: the alert settings and the no-weighing rules are read
    // again; the check starts when the alerts are set up and a rule watches
    // this scale.
    void Start(TScaleWindowTimers& timers);
    // The driver's error callback: code 2 with a matching rule mails the
    // first matching rule, once.
    void SendIndicatorErrorMail(int code, const QString& text);

private:
    QList<qint32> DueRuleIds(const QDateTime& lastWeighing);
    void SendNoWgtAlert(qint32 ruleId);

    qint32 FIdScale;
    QString FScaleName;
    TWeighingState& FState;
    ITimeSource& FTime;
};
