#pragma once

#include "uReportTemplateXml.h"
#include "uResultRec.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <functional>

// A text object at a place, in a font size, bold or not.
inline TReportObject TemplateText(const QString& name, int left, int top, int width, int height,
                                  const QString& text, double size, bool bold) {
    TReportObject object;
    object.Name = name;
    object.Left = left;
    object.Top = top;
    object.Width = width;
    object.Height = height;
    object.Text = text;
    object.Font.Size = size;
    object.Font.Bold = bold;
    return object;
}

// The frame of the template generators: one argument, the folder the
// templates are written into; each template is saved under its name, and a
// failed save is said on stderr and fails the run.
class TTemplateWriter {
public:
    explicit TTemplateWriter(const QDir& folder) : m_folder(folder) {}

    void Save(const TReportTemplate& report, const QString& name) {
        const TResultRec result =
            TReportTemplateXml::Save(report, m_folder.filePath(name + TReportTemplateXml::FileSuffix));
        if (!result.IsOk) {
            std::fprintf(stderr, "%s\n", qPrintable(result.Info));
            m_ok = false;
        }
    }
    bool Ok() const { return m_ok; }

private:
    QDir m_folder;
    bool m_ok = true;
};

inline int RunTemplateGenerator(int argc, char** argv, const std::function<void(TTemplateWriter&)>& write) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        std::fprintf(stderr, "%s: no such folder\n", argv[1]);
        return 1;
    }
    TTemplateWriter writer(folder);
    write(writer);
    return writer.Ok() ? 0 : 1;
}
