#pragma once

#include "uBaseControlBind.h"

#include <QDateTime>

// The date, or the date range, a report asks for just before it runs. The
// caller fills it, shows TFormDatesItem and reads it after OK.
class TItemDates : public TBaseControlBind {
    Q_OBJECT
    Q_PROPERTY(QDateTime ItemDate1 READ ItemDate1 WRITE SetItemDate1)
    Q_PROPERTY(QDateTime ItemDate2 READ ItemDate2 WRITE SetItemDate2)
public:
    explicit TItemDates(QObject* parent = nullptr) : TBaseControlBind(parent) {}

    QDateTime ItemDate1() const { return itemDate1_; }
    QDateTime ItemDate2() const { return itemDate2_; }
    void SetItemDate1(const QDateTime& value) { itemDate1_ = value; }
    void SetItemDate2(const QDateTime& value) { itemDate2_ = value; }

    // A range with times (both dates) instead of one date.
    bool WithTime = false;

private:
    QDateTime itemDate1_;
    QDateTime itemDate2_;
};
