/*
 * Imports products from two sources: the items of an MS SQL table and the lines of a text file.
 * ReadMsSqlItems fills a list that ImportElements sends to the database in place of the stored
 * products; ImportElementsFromLines parses and sends lines without a delete-all. Both imports run
 * inside RunImport, so a database failure undoes the whole run, while a record with a text that
 * cannot be stored is skipped and noted. SetToleranceSource must have run before lines with
 * quantities are imported, because their limits come from that shared function.
 */
#include "cConnectionFb.h"
#include "cServiceElement.h"
#include "uDbTextCheck.h"
#include "uExceptionHandler.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uTextFieldLength.h"

#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
constexpr int kProgressBlock = 50;

// One function for the whole program, shared by all service objects. As a local static it is built
// on first use, so it exists however early SetToleranceSource is called.
TServiceElement::TToleranceSource& ToleranceSource() {
    static TServiceElement::TToleranceSource source;
    return source;
}

// One text of an imported record, as the procedure stores it.
struct TImportText {
    const char* Caption; // the source's own name of the field
    QString Text;
    int MaxLength;
};

// Why a record cannot be stored whole in a database of fbCharSet; empty
// when it can.
QString ImportRefusal(const QString& fbCharSet, std::initializer_list<TImportText> texts) {
    for (const TImportText& text : texts)
        if (const QString reason =
                TDbTextCheck::Refusal(QLatin1String(text.Caption), text.Text, text.MaxLength, fbCharSet);
            !reason.isEmpty())
            return reason;
    return {};
}

// A refused record: named with its place in the result and the exceptions log.
void NoteRefusal(TResultRec& result, const QString& place, const QString& reason) {
    const QString line = place + QStringLiteral(": ") + reason;
    // The line break goes in front of the second and later lines, so the text has none at its end.
    // RunImport does not touch InfoMessage, so refusals noted before a database failure stay
    // readable there.
    result.InfoMessage += (result.InfoMessage.isEmpty() ? QString() : QStringLiteral("\n")) + line;
    TExceptionLog::Write(line, QStringLiteral("ElementImport"), QString());
}

QVariant TextOrNull(const QString& text) {
    return text.isEmpty() ? NullVariant() : QVariant(text);
}
} // namespace

void TServiceElement::SetToleranceSource(TToleranceSource source) {
    ToleranceSource() = std::move(source);
}

void TServiceElement::ImportProgress(int done, int total) {
    if (OnImportProgress)
        OnImportProgress(QStringLiteral("(%1/%2)").arg(done).arg(total));
}

// Walks the name once to collect its parts, then puts fresh brackets around each. dbo.Items gives
// [dbo].[Items], [My.Table] stays one part, and [a]]b] is read as a]b and written as [a]]b] again.
// A ";" is refused even inside brackets. error may be null and is left alone on success.
QString TServiceElement::QuoteMsSqlTableName(const QString& name, QString* error) {
    const auto fail = [error, &name] {
        if (error)
            *error = FormatMessageText(strtxtImportTableNameInvalid(), {name});
        return QString();
    };
    if (name.contains(QLatin1Char(';')))
        return fail();
    // Parts are separated by dots outside brackets; a bracketed part keeps
    // its text, with "]]" standing for "]".
    QStringList parts;
    QString part;
    bool bracketed = false;
    bool inBrackets = false;
    const QString text = name.trimmed();
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inBrackets) {
            if (c == QLatin1Char(']')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char(']')) {
                    part += c;
                    ++i;
                } else {
                    inBrackets = false;
                }
            } else {
                part += c;
            }
        } else if (c == QLatin1Char('[') && part.trimmed().isEmpty() && !bracketed) {
            // A bracket opens a quoted part only at the start of that part. Later in an unquoted
            // part it is plain text: a[b becomes [a[b]. The clear drops blanks read before the
            // bracket.
            inBrackets = true;
            bracketed = true;
            part.clear();
        } else if (c == QLatin1Char('.')) {
            parts << (bracketed ? part : part.trimmed());
            part.clear();
            bracketed = false;
        } else if (bracketed) {
            // After the closing bracket only blanks may follow up to the next dot: "[a] .b"
            // passes, "[a]x" is refused.
            if (!c.isSpace())
                return fail();
        } else {
            part += c;
        }
    }
    if (inBrackets)
        return fail();
    // The last part has no dot behind it and is added here. An empty name also yields one empty
    // part this way, which the loop below refuses.
    parts << (bracketed ? part : part.trimmed());
    QStringList quoted;
    for (const QString& each : parts) {
        if (each.isEmpty())
            return fail();
        // Doubling "]" keeps the whole part inside its brackets; a single one would end the quoted
        // name early.
        quoted << QLatin1Char('[') + QString(each).replace(QLatin1String("]"), QLatin1String("]]")) +
                      QLatin1Char(']');
    }
    return quoted.join(QLatin1Char('.'));
}

double TServiceElement::ImportNumber(const QString& text) {
    QString number = text.trimmed();
    const int dot = int(number.indexOf(QLatin1Char('.')));
    const int comma = int(number.indexOf(QLatin1Char(',')));
    // indexOf gives -1 for a missing mark, so a plain minimum would choose the missing one. The
    // minimum is taken only when both are present.
    const int mark = dot < 0 ? comma : comma < 0 ? dot : qMin(dot, comma);
    if (mark >= 0)
        number[mark] = QLatin1Char('.');
    bool ok = false;
    // A second mark is not removed: "12,50" gives 12.5, but "1,234.5" becomes "1.234.5", which is
    // no number and gives 0.
    const double value = QLocale::c().toDouble(number, &ok);
    return ok ? value : 0;
}

// Splits at every semicolon, without any quoting, and trims each field; fields beyond those a
// layout needs are ignored. The output is reset first but may be partly filled when the result is
// false, so use it only after true.
bool TServiceElement::ParseImportLine(int layout, const QString& line, TImportLine& fields) {
    QStringList parts = line.split(QLatin1Char(';'));
    for (QString& part : parts)
        part = part.trimmed();
    fields = TImportLine();
    switch (layout) {
    case 0:
        if (parts.size() < 3)
            return false;
        // Layout 0 has one text for code, name and barcode and does not use the second field:
        // "A1;x;12,5" gives A1 three times and the quantity 12.5.
        fields.Code = parts.at(0);
        fields.Name = fields.Code;
        fields.Barcode = fields.Code;
        fields.Quantity = ImportNumber(parts.at(2));
        // A heading line falls out here: its quantity column holds a word, which ImportNumber
        // turns into 0.
        return !fields.Code.isEmpty() && fields.Quantity > 0;
    case 1:
        if (parts.size() < 5)
            return false;
        fields.Name = parts.at(0);
        fields.Code = parts.at(1);
        fields.Barcode = parts.at(2);
        fields.Quantity = ImportNumber(parts.at(3));
        fields.Tare = ImportNumber(parts.at(4));
        return !fields.Code.isEmpty() && fields.Quantity > 0;
    case 2:
        if (parts.size() < 5)
            return false;
        fields.Code = parts.at(0);
        fields.Name = parts.at(1);
        fields.Address = parts.at(2);
        // The trim removes the joining blank when one of the two fields is empty.
        fields.Post = (parts.at(3) + QLatin1Char(' ') + parts.at(4)).trimmed();
        return !fields.Code.isEmpty() || !fields.Name.isEmpty();
    default:
        return false;
    }
}

void TServiceElement::ReadMsSqlItems(int sourceKind, TElementToImportList& list, TResultRec& result,
                                     QSqlDatabase& connection, const QString& tableName) {
    THelpFunctions::InitResultRec(result);
    list.clear();
    // The caller must open the connection first: a closed one also ends here, with an empty list
    // and IsOk true.
    if (sourceKind != 0 || !connection.isOpen()) {
        result.IsOk = true;
        return;
    }
    QString error;
    // A table name cannot be bound as a parameter, so it is quoted and joined to the statement
    // text.
    const QString table = QuoteMsSqlTableName(tableName, &error);
    if (table.isEmpty()) {
        result.Info = error;
        return;
    }
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT [Item_code],[Item_omschrijving],[SamenstellingSoort],"
                                   "[Netto_gewicht_in_gram],[Netto_max_gewicht_in_gram],[Layoutcode_etiket] "
                                   "FROM ") +
                    table)) {
        result.Info = query.lastError().text();
        return;
    }
    while (query.next()) {
        auto item = std::make_shared<TElementToImport>();
        // The indexes follow the column order of the SELECT above; change both together.
        item->Code = query.value(0).toString();
        item->SetName(query.value(1).toString());
        item->TypeText = query.value(2).toString();
        // Read as text and converted by ImportNumber, so a decimal comma works and an unreadable
        // or NULL weight becomes 0.
        item->ThresholdMin = ImportNumber(query.value(3).toString());
        item->ThresholdMax = ImportNumber(query.value(4).toString());
        item->LayoutName = query.value(5).toString();
        list.append(item);
    }
    if (query.lastError().isValid()) {
        // A partial list must not reach ImportElements: its delete-all would remove the products
        // whose rows were not read.
        list.clear();
        result.Info = query.lastError().text();
        return;
    }
    result.IsOk = true;
}

namespace {
// Runs calls in one transaction of the program's database: everything or,
// after the first failure (its text in result), nothing.
bool RunImport(TConnectionFb* db, TResultRec& result, const std::function<bool(QString& error)>& calls) {
    if (!db->IsConnected()) {
        result.Info = db->LastError();
        return false;
    }
    // An open transaction is refused, not joined: the rollback of a failed import would take the
    // caller's work with it, and the commit would end that work too early.
    if (db->InTransaction() || !db->BeginTransaction()) {
        result.Info = db->Connection().lastError().text();
        return false;
    }
    QString error;
    if (!calls(error) || !db->Commit()) {
        // error is empty when the calls went through and the commit failed; the connection's text
        // is then read before Rollback can replace it.
        if (error.isEmpty())
            error = db->Connection().lastError().text();
        db->Rollback();
        result.Info = error;
        return false;
    }
    return true;
}
} // namespace

void TServiceElement::ImportElements(qint32 elementTypeId, int sourceKind, TResultRec& result,
                                     const TElementToImportList& list, const QString& source) {
    THelpFunctions::InitResultRec(result);
    // An empty list succeeds without the delete-all, so it leaves the stored products as they are.
    if (sourceKind != 0 || list.isEmpty()) {
        result.IsOk = true;
        return;
    }
    int done = 0;
    result.IsOk = RunImport(Db(), result, [&](QString& error) {
        QSqlQuery query(Db()->Connection());
        if (!query.prepare(QStringLiteral(
                "EXECUTE PROCEDURE ELEMENT_IMPORT_DATA(:ID_ELEMENT_TYPE, :ELEM_CODE, :ELEM_TYPE_TXT, "
                ":ELEM_NAME, "
                ":ELEM_LAYOUT_NAME, :ELEM_THRESHOLD_MIN, :ELEM_THRESHOLD_MAX, :DELETE_ALL)"))) {
            error = query.lastError().text();
            return false;
        }
        const auto call = [&](const QString& code, const QString& typeText, const QString& name,
                              const QString& layout, double min, double max, bool deleteAll) {
            query.bindValue(QStringLiteral(":ID_ELEMENT_TYPE"), elementTypeId);
            query.bindValue(QStringLiteral(":ELEM_CODE"), code);
            query.bindValue(QStringLiteral(":ELEM_TYPE_TXT"), typeText);
            query.bindValue(QStringLiteral(":ELEM_NAME"), name);
            query.bindValue(QStringLiteral(":ELEM_LAYOUT_NAME"), layout);
            query.bindValue(QStringLiteral(":ELEM_THRESHOLD_MIN"), min);
            query.bindValue(QStringLiteral(":ELEM_THRESHOLD_MAX"), max);
            query.bindValue(QStringLiteral(":DELETE_ALL"), deleteAll ? 1 : 0);
            if (!Db()->Exec(query)) {
                error = query.lastError().text();
                return false;
            }
            query.finish();
            return true;
        };
        // The delete-all must come before the first item, or it would remove what was just
        // imported. It shares the transaction with the items, so a later failure brings the old
        // products back.
        if (!call(QString(), QString(), QString(), QString(), 0, 0, true))
            return false;
        for (qsizetype row = 0; row < list.size(); ++row) {
            const TElementToImportPtr& item = list.at(row);
            using namespace TextFieldLength;
            if (const QString reason =
                    ImportRefusal(Db()->DbCharSet(), {{"Item_code", item->Code, ShortText},
                                                      {"Item_omschrijving", item->Name(), ElementName},
                                                      {"SamenstellingSoort", item->TypeText, ShortText},
                                                      {"Layoutcode_etiket", item->LayoutName, ShortText}});
                !reason.isEmpty()) {
                // row counts from 0, the message from 1: the third item of a table Items is named
                // "Items #3". Without a source the trim leaves "#3".
                NoteRefusal(result, QStringLiteral("%1 #%2").arg(source).arg(row + 1).trimmed(), reason);
                continue;
            }
            if (!call(item->Code, item->TypeText, item->Name(), item->LayoutName, item->ThresholdMin,
                      item->ThresholdMax, false))
                return false;
            ++done;
            if (done % kProgressBlock == 0)
                ImportProgress(done, int(list.size()));
        }
        return true;
    });
    if (!result.IsOk)
        return;
    result.Value = done;
    // Ends at the full count even after refusals. With 120 items and 2 refused, the progress shows
    // (50/120), (100/120) and (120/120), while Value is 118.
    ImportProgress(int(list.size()), int(list.size()));
}

int TServiceElement::ImportElementsFromLines(qint32 elementTypeId, int layout, const QStringList& lines,
                                             TResultRec& result, const QString& source) {
    THelpFunctions::InitResultRec(result);
    // Checked before the transaction starts; layout 2 has no quantities and works without the
    // tolerance source.
    if ((layout == 0 || layout == 1) && !ToleranceSource()) {
        result.Info = strtxtImportNoTolerance();
        return 0;
    }
    int count = 0;
    result.IsOk = RunImport(Db(), result, [&](QString& error) {
        QSqlQuery query(Db()->Connection());
        if (!query.prepare(
                QStringLiteral("EXECUTE PROCEDURE EWEIGHING_IMPORT_DATA(:ID_ELEMENT_TYPE, :ELEM_CODE, "
                               ":ELEM_NAME, :QUANTITY, "
                               ":BARCODE, :TARE, :TU2, :TU1, :TO1, :TO2, :ELEM_ADDRESS, :ELEM_POST)"))) {
            error = query.lastError().text();
            return false;
        }
        for (qsizetype number = 0; number < lines.size(); ++number) {
            TImportLine fields;
            if (!ParseImportLine(layout, lines.at(number), fields))
                continue;
            const bool quantities = layout == 0 || layout == 1;
            using namespace TextFieldLength;
            // Texts that the layout does not send are passed as empty, so they cannot cause a
            // refusal.
            if (const QString reason = ImportRefusal(
                    Db()->DbCharSet(), {{"Code", fields.Code, ShortText},
                                        {"Name", fields.Name, ElementName},
                                        {"Barcode", quantities ? fields.Barcode : QString(), ShortText},
                                        {"Street", quantities ? QString() : fields.Address, ShortText},
                                        {"Postcode;City", quantities ? QString() : fields.Post, ShortText}});
                !reason.isEmpty()) {
                // The position counts skipped lines too, so it matches the line in the file: index
                // 2 of items.csv gives "items.csv:3".
                NoteRefusal(result, source + QLatin1Char(':') + QString::number(number + 1), reason);
                continue;
            }
            const TEweighingLimits limits =
                quantities ? ToleranceSource()(fields.Quantity) : TEweighingLimits();
            // Layouts 0 and 1 send quantity, barcode, tare and limits, with NULL for the address;
            // layout 2 does the reverse. Layout 0 has no tare field, so its tare is sent as 0 and
            // not as NULL.
            const QVariant none = NullVariant();
            query.bindValue(QStringLiteral(":ID_ELEMENT_TYPE"), elementTypeId);
            query.bindValue(QStringLiteral(":ELEM_CODE"), fields.Code);
            query.bindValue(QStringLiteral(":ELEM_NAME"), fields.Name);
            query.bindValue(QStringLiteral(":QUANTITY"), quantities ? QVariant(fields.Quantity) : none);
            query.bindValue(QStringLiteral(":BARCODE"), quantities ? QVariant(fields.Barcode) : none);
            query.bindValue(QStringLiteral(":TARE"), quantities ? QVariant(fields.Tare) : none);
            query.bindValue(QStringLiteral(":TU2"), quantities ? QVariant(limits.TU2) : none);
            query.bindValue(QStringLiteral(":TU1"), quantities ? QVariant(limits.TU1) : none);
            query.bindValue(QStringLiteral(":TO1"), quantities ? QVariant(limits.TO1) : none);
            query.bindValue(QStringLiteral(":TO2"), quantities ? QVariant(limits.TO2) : none);
            query.bindValue(QStringLiteral(":ELEM_ADDRESS"), quantities ? none : TextOrNull(fields.Address));
            query.bindValue(QStringLiteral(":ELEM_POST"), quantities ? none : TextOrNull(fields.Post));
            if (!Db()->Exec(query)) {
                error = query.lastError().text();
                return false;
            }
            query.finish();
            ++count;
            if (count % kProgressBlock == 0)
                ImportProgress(count, int(lines.size()));
        }
        return true;
    });
    // count may be above 0 after a failure, but the rollback undid those lines, so 0 is returned.
    if (!result.IsOk)
        return 0;
    result.Value = count;
    ImportProgress(int(lines.size()), int(lines.size()));
    return count;
}
