#pragma once

#include "uReportDataset.h"
#include "uReportModel.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// A small table of text cells: the report table as the layer sees it.
class TTestTable final : public IReportDataset {
public:
    TTestTable(QStringList fields, QList<QStringList> rows)
        : Fields(std::move(fields)), Rows(std::move(rows)) {}

    int RowCount() const override { return static_cast<int>(Rows.size()); }
    QStringList FieldNames() const override { return Fields; }
    bool Value(int row, const QString& field, QVariant& value) const override {
        for (qsizetype i = 0; i < Fields.size(); ++i) {
            if (Fields[i].compare(field, Qt::CaseInsensitive) == 0) {
                value = Rows.at(row).at(i);
                return true;
            }
        }
        return false;
    }

private:
    QStringList Fields;
    QList<QStringList> Rows;
};

inline TReportObject TextObject(const QString& name, int left, int top, int width, int height,
                                const QString& text) {
    TReportObject object;
    object.Name = name;
    object.Left = left;
    object.Top = top;
    object.Width = width;
    object.Height = height;
    object.Text = text;
    return object;
}

inline TReportBand Band(TReportBandKind kind, const QString& name, int height,
                        QList<TReportObject> objects = {}) {
    TReportBand band;
    band.Kind = kind;
    band.Name = name;
    band.Height = height;
    band.Objects = std::move(objects);
    return band;
}

// Runs a command-line tool and returns its standard output; empty when it failed.
inline QString ToolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}
