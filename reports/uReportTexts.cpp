/*
 * Builds each message when it is called, so the text follows the translators installed at that
 * moment.
 */
#include "uReportTexts.h"

#include <QCoreApplication>

namespace ReportTexts {

namespace {
// Context and English text together are the lookup key: changing either one loses the translation,
// and without an entry the English text itself is returned.
QString Tr(const char* text) {
    return QCoreApplication::translate("ReportTexts", text);
}
} // namespace

QString NotConnected() {
    return Tr("The database is not connected.");
}
QString QueryFailed() {
    return Tr("The report query could not be run.");
}
QString NoWeighingColumn() {
    return Tr("The report query returns no column ID_WEIGHTING.");
}
QString OneSelectOnly() {
    return Tr("The report query must be one SELECT statement.");
}
QString OneStatementOnly() {
    return Tr("The report query holds more than one statement; only one SELECT statement is run.");
}
QString NamesSequence(const QString& found) {
    // The name is filled in after the translation, so a translated sentence may place %1
    // elsewhere.
    return Tr("The report query names a sequence (%1); a report must not move a counter of the database.")
        .arg(found);
}
QString QueryTooLong(int length, int maximum) {
    return Tr("The report query has %1 characters; a report definition keeps at most %2.")
        .arg(length)
        .arg(maximum);
}
QString NoSortColumn(const QString& column) {
    return Tr("The report table has no column %1 to sort by.").arg(column);
}

} // namespace ReportTexts
