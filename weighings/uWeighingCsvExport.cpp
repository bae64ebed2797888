/*
 * Turns one weighing into CSV lines and appends them to the files the scale's settings switch on.
 * A stored weighing enters through ExportWeighingToCsv, which has a separate copy built before
 * ExportWeighing picks the target files and the columns. WriteWeighingCsv then handles one file at
 * a time: it reads the old content, adds the new line and replaces the file. PrepareProductColumns
 * is called while that copy is being built, so product name and code are in place before a value
 * is written. The outcome travels in the result record, which every step resets first.
 */
#include "uWeighingCsvExport.h"

#include "cManagerElemAttribTypes.h"
#include "cManagerSettings.h"
#include "uCsv.h"
#include "uHelpFunctions.h"
#include "uWeighingExportCopy.h"
#include "uWeighingListQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>

namespace {

// An empty folder would come back as "/", the root, so callers test the trimmed folder for text
// first. A closing backslash counts as a slash and is kept.
QString WithSlash(const QString& folder) {
    const QString trimmed = folder.trimmed();
    return trimmed.endsWith(QLatin1Char('/')) || trimmed.endsWith(QLatin1Char('\\'))
               ? trimmed
               : trimmed + QLatin1Char('/');
}

// The scale's name as part of a file name: it must not leave the export
// folder or name another one.
QString FileNamePart(QString name) {
    // Slashes go first because taking them out can bring dots together: "./." becomes "..", which
    // the loop below then removes.
    name.remove(QLatin1Char('/'));
    name.remove(QLatin1Char('\\'));
    while (name.contains(QStringLiteral("..")))
        name.remove(QStringLiteral(".."));
    return name;
}

} // namespace

QChar TWeighingCsvExport::Separator() {
    const TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
    // Without loaded settings the separator falls back to setting 1, the semicolon.
    const qint32 id = settings ? settings->IdExportSeparator() : 1;
    return id == 1 ? QLatin1Char(';') : id == 2 ? QLatin1Char(',') : QLatin1Char(' ');
}

// Each switch counts only together with its target path, and the separate folder serves both the
// own file and the daily file. The conditions repeat those in ExportWeighing, so a new kind of
// file has to be added in both places.
bool TWeighingCsvExport::IsConfigured(const TScale& scale) {
    const bool separateFolder = !scale.ExportSeparateFolder().trimmed().isEmpty();
    return (scale.ExportIsFileSeparate() && separateFolder) ||
           (scale.ExportIsFileCommon() && !scale.ExportCommonFile().trimmed().isEmpty()) ||
           (scale.ExportIsFileDaily() && separateFolder) ||
           (scale.IsCsvTotalActive() && !scale.CsvFolderTotal().trimmed().isEmpty());
}

QString TWeighingCsvExport::SeparateFileBase(const TScale& scale, qint32 idWeighing,
                                             const QDateTime& creationDate, bool withoutDb) {
    if (!scale.ExportIsFileSeparate() || scale.ExportSeparateFolder().trimmed().isEmpty())
        return {};
    // The ID is padded to five digits and longer ones stay whole. Weighing 42 of scale "A/B",
    // created 2024-03-05 at 14:07:09, gives "AB_2024-03-05-00042_140709" in format 1 and
    // "20240305-00042" in any other.
    const QString id = QStringLiteral("%1").arg(idWeighing, 5, 10, QLatin1Char('0'));
    QString name;
    if (scale.ExportFileSeparateNameFormat() == 1) {
        name = FileNamePart(scale.Name()) + QLatin1Char('_') +
               creationDate.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('-') + id +
               QLatin1Char('_') + creationDate.toString(QStringLiteral("HHmmss"));
    } else {
        name = creationDate.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') + id;
        // Without a database the present time, down to milliseconds, is added to tell files apart
        // even when date and ID are the same.
        if (withoutDb)
            name += QLatin1Char('-') + QTime::currentTime().toString(QStringLiteral("HHmmsszzz"));
    }
    return WithSlash(scale.ExportSeparateFolder()) + name;
}

void TWeighingCsvExport::ExportWeighing(const TCustomScaleWeighing& source, TResultRec& result, bool deleted,
                                        const TExportAttributeTypeList* columns, bool withoutDb) {
    THelpFunctions::InitResultRec(result);
    if (!IsConfigured(source)) {
        result.IsOk = true;
        return;
    }
    // Declared at function level because columns may point to it until the last file is written.
    TExportAttributeTypeList ownColumns;
    if (!columns) {
        if (!TManagerElemAttribTypes::GetInstance()->LoadActiveExportAttributeTypes(ownColumns)) {
            result.Info = QStringLiteral("The export columns could not be read");
            return;
        }
        columns = &ownColumns;
    }
    const TCustomWeighting& w = source.WeightingItem;
    QStringList failed;
    // WriteWeighingCsv resets result on each call, so a later success would hide an earlier
    // failure. The failure texts are therefore collected here and put back into result after the
    // last file.
    auto write = [&](const QString& file, bool clear) {
        WriteWeighingCsv(source, result, clear, deleted, *columns, file);
        if (!result.IsOk)
            failed << result.Info;
    };
    const QString base = SeparateFileBase(source, w.Id(), w.DateAuthor(), withoutDb);
    if (!base.isEmpty())
        write(base + QStringLiteral(".csv"), false);
    if (source.ExportIsFileDaily() && !source.ExportSeparateFolder().trimmed().isEmpty())
        write(WithSlash(source.ExportSeparateFolder()) + w.DateAuthor().toString(QStringLiteral("yyyyMMdd")) +
                  QStringLiteral(".csv"),
              false);
    // This is the one file that can be started afresh: with the clear setting on, it holds just
    // the latest weighing.
    if (source.ExportIsFileCommon() && !source.ExportCommonFile().trimmed().isEmpty())
        write(source.ExportCommonFile().trimmed(), source.ExportIsFileCommonClear());
    // The number in the name is fixed at 0, so scale 7 keeps adding to "tmp/t_7_000000.csv". The
    // tmp folder is created on demand by WriteWeighingCsv.
    if (source.IsCsvTotalActive() && !source.CsvFolderTotal().trimmed().isEmpty())
        write(WithSlash(source.CsvFolderTotal()) +
                  QStringLiteral("tmp/t_%1_%2.csv").arg(source.Id()).arg(0, 6, 10, QLatin1Char('0')),
              false);
    // One failed file fails the export, whichever file it was.
    if (!failed.isEmpty()) {
        result.IsOk = false;
        result.Info = failed.join(QLatin1Char('\n'));
    }
}

// Whether the export is configured is decided on the passed scale before any copy is built, so a
// switched-off export costs no database read. When BeginExport returns false, result already holds
// the final answer, be it success or failure.
void TWeighingCsvExport::ExportWeighingToCsv(const TCustomScaleWeighing& scale, qint32 idWeighing,
                                             TResultRec& result, bool deleted, bool withoutDb,
                                             const TExportAttributeTypeList* columns) {
    TCustomScaleWeighing copy;
    if (WeighingExport::BeginExport(scale, idWeighing, withoutDb, IsConfigured(scale), copy, result))
        ExportWeighing(copy, result, deleted, columns, withoutDb);
}

bool TWeighingCsvExport::PrepareProductColumns(TCustomScaleWeighing& copy) {
    constexpr qint32 ProductAttribute = 9;
    constexpr qint32 ProductCodeAttribute = 6;
    TWeightingAttribTypeValueList& values = copy.ListAttributeValues;
    // Gives the index of the first value of a type that is not deleted, or -1. The check matters
    // because a stored weighing is loaded with its deleted values too.
    auto live = [&values](qint32 type) -> int {
        for (int i = 0; i < values.size(); ++i)
            if (values.at(i)->IdAttributeType() == type && !values.at(i)->IsDeleted())
                return i;
        return -1;
    };
    const int productIndex = live(ProductAttribute);
    if (productIndex < 0)
        return true;
    // Holding the shared pointer keeps the product reachable after a code value is inserted at its
    // index and moves it one place on.
    const TWeightingAttribTypeValuePtr product = values.at(productIndex);
    const bool hasCode = live(ProductCodeAttribute) >= 0;
    // The element ID comes from its own field when that is set, otherwise from the attribute value
    // read as a number.
    const qint32 idElement = product->IdElementValue() > 0
                                 ? product->IdElementValue()
                                 : THelpFunctions::VarToIntDef(product->AttrValue());
    // No usable product ID means there is nothing to look up: the product is blanked, so a raw
    // value such as 0 does not reach the file, and an empty code keeps the code column's name
    // available.
    if (idElement <= 0) {
        product->SetAttrValue(NullVariant());
        product->SetValueItemText(QString());
        if (!hasCode) {
            auto code = std::make_shared<TWeightingAttribTypeValue>();
            code->SetName(TManagerElemAttribTypes::GetInstance()->GetAttributeTypeName(ProductCodeAttribute));
            code->SetIdAttributeType(ProductCodeAttribute);
            code->SetIdDataType(17);
            code->SetIsModified(false);
            values.insert(productIndex, code);
        }
        return true;
    }
    TConnectionFb* connection = WeighingListQuery::OpenConnection();
    if (!connection)
        return false;
    QSqlQuery query(connection->Connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select * from ELEM_ATTR_VALUE_SELECT_FOR_ELEM(:ID_ELEMENT)"));
    query.bindValue(QStringLiteral(":ID_ELEMENT"), idElement);
    if (!connection->Exec(query))
        return false;
    // Every row carries the element's name next to one of its attributes. A weighing with its own
    // code needs just the first row; otherwise reading goes on until the row of the code
    // attribute, which is inserted in front of the product.
    while (query.next()) {
        const QString name = query.value(QStringLiteral("ELEMENT_NAME")).toString();
        product->SetAttrValue(name);
        product->SetValueItemText(name);
        if (hasCode)
            break;
        if (WeighingListQuery::IntOf(query, "ID_ATTRIBUTE_TYPE") == ProductCodeAttribute) {
            auto code = std::make_shared<TWeightingAttribTypeValue>();
            code->LoadBaseFields(query, true);
            code->SetIdAttributeType(ProductCodeAttribute);
            code->SetIdDataType(WeighingListQuery::IntOf(query, "ID_DICT_DATA_TYPE"));
            code->SetIdKind(WeighingListQuery::IntOf(query, "ID_KIND"));
            const QString text = WeighingListQuery::TextOf(query, "VALUE_TEXT_100");
            // An empty code is stored as Null, not as an empty text, the same as for a weighing
            // without a product ID.
            code->SetAttrValue(text.isEmpty() ? NullVariant() : QVariant(text));
            code->SetValueItemText(text);
            code->SetIsModified(false);
            values.insert(productIndex, code);
            break;
        }
    }
    return true;
}

void TWeighingCsvExport::WriteWeighingCsv(const TCustomScaleWeighing& source, TResultRec& result, bool clear,
                                          bool deleted, const TExportAttributeTypeList& columns,
                                          const QString& fileName) {
    THelpFunctions::InitResultRec(result);
    const QFileInfo info(fileName);
    if (!THelpFunctions::ForceFolder(info.absolutePath())) {
        result.Info = QStringLiteral("The folder of %1 could not be created").arg(fileName);
        return;
    }
    const QChar separator = Separator();
    const QString separatorText(separator);
    QStringList header;
    QStringList data;
    // Header and value are added in the same pass, so both lists keep the same length and order.
    // Whatever is added to one must be added to the other, as with the "removed" column below.
    for (const TExportAttributeTypePtr& column : columns) {
        if (!column || !column->IsExportCsv())
            continue;
        header << CsvField(WeighingExport::HeaderText(source, *column), separatorText, false);
        data << CsvField(WeighingExport::FileValueText(source, *column), separatorText, false);
    }
    if (source.ExportDeletedHandling()) {
        header << QStringLiteral("removed");
        data << (deleted ? QStringLiteral("yes") : QStringLiteral("no"));
    }

    QByteArray content;
    // The old content is loaded in full because the file is replaced, not extended. An unreadable
    // file ends the export here; going on would replace its lines with the new one alone.
    if (!clear && info.exists()) {
        QFile existing(fileName);
        if (!existing.open(QIODevice::ReadOnly)) {
            result.Info = QStringLiteral("%1 could not be read: %2").arg(fileName, existing.errorString());
            return;
        }
        content = existing.readAll();
    }
    // The header depends on empty content, so a daily file gets it with its first weighing and
    // only data lines after that. A cleared file gets it each time.
    if (source.ExportIsHeaders() && content.isEmpty())
        content += THelpFunctions::StringToAnsiBytes(header.join(separator)) + "\r\n";
    content += THelpFunctions::StringToAnsiBytes(data.join(separator)) + "\r\n";

    // The target is replaced only by commit, which runs last and only after a complete write. On
    // any earlier failure the temporary file is dropped and the old lines remain.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        result.Info = QStringLiteral("%1 could not be written: %2").arg(fileName, file.errorString());
        return;
    }
    result.IsOk = true;
}
