#pragma once

#include <QString>

// The texts the report data shows when a report cannot be built.
namespace ReportTexts {
QString NotConnected();
QString QueryFailed();
QString NoWeighingColumn();
QString OneSelectOnly();
QString OneStatementOnly();
QString NamesSequence(const QString& found);
QString QueryTooLong(int length, int maximum);
QString NoSortColumn(const QString& column);
} // namespace ReportTexts
