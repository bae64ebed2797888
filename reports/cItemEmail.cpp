/*
 * Works out the past periods a report subscription covers. The three flag setters store their flag
 * and rebuild the whole list from all the flags, so the periods count back from the clock at the
 * last such call, not from the time of reading.
 */
#include "cItemEmail.h"

namespace {

QDateTime EndOfDay(const QDate& day) {
    return QDateTime(day, QTime(23, 59, 59, 999));
}

QDateTime StartOfDay(const QDate& day) {
    return QDateTime(day, QTime(0, 0));
}

} // namespace

QString TItemEmailDates::Text() const {
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm");
    return DateStart.toString(format) + QLatin1String(" - ") + DateStop.toString(format);
}

QList<TItemEmailDates> TItemEmailDates::Periods(bool daily, bool weekly, bool monthly, const QDateTime& now) {
    const QDate today = now.date();
    QList<TItemEmailDates> periods;
    if (daily)
        periods.append({StartOfDay(today.addDays(-1)), EndOfDay(today.addDays(-1)), Day});
    if (weekly) {
        // On a Wednesday dayOfWeek is 3, so this goes back 2 days to Monday; the period is the
        // seven days before it.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        periods.append({StartOfDay(monday.addDays(-7)), EndOfDay(monday.addDays(-1)), Week});
    }
    if (monthly) {
        const QDate first(today.year(), today.month(), 1);
        // Counting back from the 1st handles month lengths and the turn of the year.
        periods.append({StartOfDay(first.addMonths(-1)), EndOfDay(first.addDays(-1)), Month});
    }
    return periods;
}

TItemEmail::TItemEmail(std::function<QDateTime()> now, QObject* parent)
    : TItemDBBase(parent), now_(std::move(now)) {}

void TItemEmail::SetEmailDaily(bool value) {
    Change(emailDaily_, value);
    RebuildPeriods();
}

void TItemEmail::SetEmailWeekly(bool value) {
    Change(emailWeekly_, value);
    RebuildPeriods();
}

void TItemEmail::SetEmailMonthly(bool value) {
    Change(emailMonthly_, value);
    RebuildPeriods();
}

void TItemEmail::RebuildPeriods() {
    periods_ = TItemEmailDates::Periods(emailDaily_, emailWeekly_, emailMonthly_,
                                        now_ ? now_() : QDateTime::currentDateTime());
}
