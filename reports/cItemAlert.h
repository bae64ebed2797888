/*
 * Holds two kinds of alert rule as database items. The setters go through Change, which hands the
 * item, the field and the new value to ChangeItemField, while Assign copies a whole rule without
 * that step. The lists hold shared pointers, so copying a list shares its rules instead of
 * duplicating them.
 */
#pragma once

#include "cItemDBBase.h"
#include "uItemFieldChange.h"

#include <QList>
#include <QString>
#include <QTime>

#include <memory>

// A no-weighing alert rule: a scale (0: every scale) that takes no weighing
// for IntervalMin minutes inside a time window of one weekday is reported
// by e-mail.
class TAlertNoWgt : public TItemDBBase {
    Q_OBJECT
public:
    explicit TAlertNoWgt(QObject* parent = nullptr) : TItemDBBase(parent) {}

    bool IsActive() const { return isActive_; }
    // This is not Qt's numbering: QDate::dayOfWeek gives 1 for Monday and 7 for Sunday, so a
    // comparison has to convert first, for instance Qt's 7 to 1.
    qint32 WeekDay() const { return weekDay_; } // 1 Sunday, 2 Monday ... 7 Saturday
    QTime HourStart() const { return hourStart_; }
    QTime HourStop() const { return hourStop_; }
    qint32 IntervalMin() const { return intervalMin_; }
    qint32 IdScale() const { return idScale_; }

    void SetIsActive(bool value) { Change(isActive_, value); }
    void SetWeekDay(qint32 value) { Change(weekDay_, value); }
    void SetHourStart(const QTime& value) { Change(hourStart_, value); }
    void SetHourStop(const QTime& value) { Change(hourStop_, value); }
    void SetIntervalMin(qint32 value) { Change(intervalMin_, value); }
    void SetIdScale(qint32 value) { Change(idScale_, value); }

    void Assign(const TAlertNoWgt& source);

private:
    template <typename T> void Change(T& field, const T& value) { ChangeItemField(*this, field, value); }

    bool isActive_ = false;
    // 0 lies outside 1 to 7, so a new rule names no weekday until one is set.
    qint32 weekDay_ = 0;
    // Midnight is a valid time, whereas a default-constructed QTime would be null.
    QTime hourStart_ = QTime(0, 0);
    QTime hourStop_ = QTime(0, 0);
    qint32 intervalMin_ = 0;
    qint32 idScale_ = 0;
};

// A watched indicator error text of a scale (0: every scale).
class TAlertXhError : public TItemDBBase {
    Q_OBJECT
public:
    static constexpr int TextLength = 90;

    explicit TAlertXhError(QObject* parent = nullptr) : TItemDBBase(parent) {}

    bool IsActive() const { return isActive_; }
    QString TextEr() const { return textEr_; }
    qint32 IdScale() const { return idScale_; }

    void SetIsActive(bool value) { Change(isActive_, value); }
    void SetTextEr(const QString& value) { Change(textEr_, value); }
    void SetIdScale(qint32 value) { Change(idScale_, value); }

    void Assign(const TAlertXhError& source);

private:
    template <typename T> void Change(T& field, const T& value) { ChangeItemField(*this, field, value); }

    bool isActive_ = false;
    QString textEr_;
    qint32 idScale_ = 0;
};

using TAlertNoWgtList = QList<std::shared_ptr<TAlertNoWgt>>;
using TAlertXhErrorList = QList<std::shared_ptr<TAlertXhError>>;
