#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// One field of a character-separated line. A field that is quoted has its
// quotes doubled. always = false quotes only a field that would otherwise
// break its row (it holds the separator, a quote or a line break); always =
// true quotes every field, as files read by tools that expect it are written.
QString CsvField(const QString& value, QStringView separator, bool always);

// The fields joined by the separator, each written by CsvField.
QString CsvLine(const QStringList& values, QStringView separator, bool always);
