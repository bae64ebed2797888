#pragma once

#include "cItemDBBase.h"
#include "uItemFieldChange.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

// One report period of a subscription: the day, week (Monday to Sunday) or
// month before the moment it was made.
struct TItemEmailDates {
    enum Kind { Day = 1, Week = 2, Month = 3 };
    QDateTime DateStart;
    QDateTime DateStop; // the period's last millisecond
    int Kind = Day;     // also the history row's SEND_TYPE

    // "yyyy-mm-dd hh:mm - yyyy-mm-dd hh:mm"
    QString Text() const;
    // The periods of the flags set, day, week, month in this order.
    static QList<TItemEmailDates> Periods(bool daily, bool weekly, bool monthly, const QDateTime& now);
};

// A report subscription due for sending, and afterwards its history row.
class TItemEmail : public TItemDBBase {
    Q_OBJECT
public:
    static constexpr int ReportSubscription = 1;
    static constexpr int Sent = 1;
    static constexpr int Failed = -1;

    // now: the moment the periods count back from (the system clock unless given).
    explicit TItemEmail(std::function<QDateTime()> now = {}, QObject* parent = nullptr);

    qint32 EmailType() const { return emailType_; }
    qint32 IdSerialization() const { return idSerialization_; }
    qint32 EmailStatus() const { return emailStatus_; }
    QString Info() const { return info_; }
    QString EmailAddress() const { return emailAddress_; }
    QString EmailSubject() const { return emailSubject_; }
    QString ReportName() const { return reportName_; }
    bool EmailDaily() const { return emailDaily_; }
    bool EmailWeekly() const { return emailWeekly_; }
    bool EmailMonthly() const { return emailMonthly_; }
    const QList<TItemEmailDates>& Periods() const { return periods_; }

    void SetEmailType(qint32 value) { Change(emailType_, value); }
    void SetIdSerialization(qint32 value) { Change(idSerialization_, value); }
    void SetEmailStatus(qint32 value) { Change(emailStatus_, value); }
    void SetInfo(const QString& value) { Change(info_, value); }
    void SetEmailAddress(const QString& value) { Change(emailAddress_, value); }
    void SetEmailSubject(const QString& value) { Change(emailSubject_, value); }
    void SetReportName(const QString& value) { Change(reportName_, value); }
    // Each rebuilds the periods.
    void SetEmailDaily(bool value);
    void SetEmailWeekly(bool value);
    void SetEmailMonthly(bool value);

private:
    template <typename T> void Change(T& field, const T& value) { ChangeItemField(*this, field, value); }
    void RebuildPeriods();

    std::function<QDateTime()> now_;
    qint32 emailType_ = 0;
    qint32 idSerialization_ = 0;
    qint32 emailStatus_ = 0;
    QString info_;
    QString emailAddress_;
    QString emailSubject_;
    QString reportName_;
    bool emailDaily_ = false;
    bool emailWeekly_ = false;
    bool emailMonthly_ = false;
    QList<TItemEmailDates> periods_;
};
