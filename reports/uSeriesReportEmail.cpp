// The e-mail of one measurement series as a fixed sheet.

#include "cItemSettings.h"
#include "cManagerReports.h"
#include "cManagerSettings.h"
#include "uEmailHelper.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uReportMailRun.h"
#include "uReportTableExport.h"
#include "uSeriesWeighings.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

constexpr qint32 TonneUnit = 26;

// The sheet's columns and their labels are fixed: the receiving office
// reads them in Polish whatever language the station speaks.
const QList<TReportExportColumn>& SeriesSheetColumns() {
    // The field names are the keys SeriesSheetCell compares with, so a new column needs a branch
    // there as well. The list is built once, which keeps the returned reference valid.
    static const QList<TReportExportColumn> columns{
        {QStringLiteral("lp"), QStringLiteral("Lp.")},
        {QStringLiteral("data"), QStringLiteral("Data ważenia/godzina")},
        {QStringLiteral("user"), QStringLiteral("Odbierający")},
        {QStringLiteral("hala"), QStringLiteral("Hala")},
        {QStringLiteral("kod_prod"), QStringLiteral("Kod odpadu")},
        {QStringLiteral("prod"), QStringLiteral("Nazwa")},
        {QStringLiteral("netto"), QStringLiteral("Ilość [t]")},
    };
    return columns;
}

QVariant SeriesSheetCell(const TItemWeighingSeries& row, int rowIndex, const QString& field) {
    if (field == QLatin1String("lp"))
        return rowIndex + 1;
    if (field == QLatin1String("data"))
        return row.WeighingDate.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (field == QLatin1String("user"))
        return row.Operator;
    if (field == QLatin1String("hala"))
        return row.DepotName;
    if (field == QLatin1String("kod_prod"))
        return row.ProductNr;
    if (field == QLatin1String("prod"))
        return row.ProductName;
    // Net is held in the row's own unit, so each row is converted by its own IdUnit before it goes
    // under the heading in tonnes.
    if (field == QLatin1String("netto"))
        return THelpFunctions::ConvertWeightUnit(row.IdUnit, TonneUnit, row.Net);
    // An unknown field gives an invalid value, which the dataset's callback below turns into
    // false.
    return QVariant();
}

} // namespace

// Every exit answers through finish. An empty text stands for a mail sent without a reported error
// and also for mailing that is switched off or lacks a host or receiver, so the caller cannot tell
// these apart.
void TManagerReports::EmailSeriesReport(qint32 seriesId, QObject* context,
                                        std::function<void(const QString& errorText)> done) {
    const ReportMailRun::TDone finish = ReportMailRun::AnswerWhileAlive(context, std::move(done));
    const TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
    if (!settings || !settings->EmailIsActive() || settings->EmailHost().trimmed().isEmpty() ||
        settings->EmailReceiver().trimmed().isEmpty())
        return finish(QString());

    TItemWeighingSeriesList rows;
    if (!TSeriesWeighings::Load(0, seriesId, 2, false, rows))
        return finish(
            QCoreApplication::translate("TReportEmails", "The weighings of the series could not be read."));
    // This text is fixed and not translated, unlike the other errors here. The return also guards
    // rows.first() further down.
    if (rows.isEmpty())
        return finish(QStringLiteral("NO DATA"));

    // Ownership is shared because the folder must outlast this method: the callback at the end
    // holds a copy until the mail is done.
    const std::shared_ptr<QTemporaryDir> folder = ReportMailRun::NewFolder();
    if (!folder->isValid())
        return finish(QCoreApplication::translate("TReportEmails", "No folder for the report file: %1")
                          .arg(folder->errorString()));
    const QString file = QDir(folder->path()).filePath(QStringLiteral("Raport 1.xlsx"));

    QStringList fields;
    for (const TReportExportColumn& column : SeriesSheetColumns())
        fields << column.Field;
    // The callback refers to the local rows and the table to the local dataset, so both must stay
    // in place until Write has returned.
    TReportUserDataset dataset(int(rows.size()), fields,
                               [&rows](int row, const QString& field, QVariant& value) {
                                   value = SeriesSheetCell(*rows.at(row), row, field);
                                   return value.isValid();
                               });
    TReportExportTable table;
    table.Rows = &dataset;
    table.Columns = SeriesSheetColumns();
    table.SheetName = strtxtManagerReports047();
    const TResultRec exported = TReportTableExport::Write(table, file, TReportTableExport::TFormat::Xlsx);
    if (!exported.IsOk)
        return finish(exported.Info);

    const TItemWeighingSeries& first = *rows.first();
    // Both values go into one arg call, so a "%2" inside the series name is not taken for a
    // placeholder. The depot of the first row stands for the whole sheet.
    const QString text = QStringLiteral("Raport nr %1 dla hali %2").arg(first.Name(), first.DepotName);
    TEmailHelper::SendAsync(TEmailServer::FromSettings(*settings),
                            {{settings->EmailReceiver().trimmed(), text, text, file, true}}, qApp,
                            [folder, finish](const QStringList& errors) {
                                // The mail is given the file by its path, so the folder is removed
                                // only once sending has answered. value(0) yields an empty text
                                // when the error list is empty, where at(0) would be out of range.
                                folder->remove();
                                finish(errors.value(0));
                            });
}
