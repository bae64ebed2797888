#pragma once

#include "uReportModel.h"

#include <QByteArray>
#include <QString>

struct TResultRec;

// The template file format: UTF-8 XML with a format version, lengths in
// 0.1 mm. Writing is canonical (fixed order, defaults left out), so a
// template that is loaded and saved again is the same file.
class TReportTemplateXml {
public:
    static constexpr const char* FileSuffix = ".vrt";

    // A template name as the program and stored settings know it: a name
    // ending ".fr3" (the templates of old installations) means our file of the
    // same base name; those files themselves are never read.
    static QString ResolvePath(const QString& path);

    // Loads a template; a missing or unreadable file or a bad template gives
    // an error naming the file and, for a bad template, the line.
    static TResultRec Load(const QString& path, TReportTemplate& report);
    static TResultRec Parse(const QByteArray& xml, const QString& fileName, TReportTemplate& report);

    static QByteArray Write(const TReportTemplate& report);
    // Writes the whole file or leaves the old one as it was.
    static TResultRec Save(const TReportTemplate& report, const QString& path);
};
