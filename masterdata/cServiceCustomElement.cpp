/*
 * Moves one custom element between the database procedures and its objects in memory. Loading
 * reads the header row, then the value rows, and the data-type codes met there decide whether file
 * and picture rows are fetched as well. Storing flattens the element and its parts into one list,
 * header first, and TListSave calls back for each row so that the matching writer can send it. The
 * data-type code picks the VALUE_ column in both directions, so ValueOfCode and WriteValue have to
 * agree. The public operations that take a TResultRec reset it first and report through it.
 */
#include "cServiceCustomElement.h"

#include "cConnectionFb.h"
#include "uAttributeDataType.h"
#include "uHelpFunctions.h"
#include "uListSave.h"
#include "uMasterDataAccess.h"
#include "uMessageTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace TDT = TAttributeDataType;

namespace {

// Each Null column comes back as the same NullVariant(), whatever typed null the driver delivered.
// The query must already stand on a row.
QVariant Column(const QSqlQuery& query, const char* name) {
    const QVariant v = query.value(QString::fromLatin1(name));
    return v.isNull() ? NullVariant() : v;
}

// What a value row holds for its data-type code, Null kept as Null (an empty
// number, date or reference must not come back as a real 0).
QVariant ValueOfCode(const QSqlQuery& query, qint32 code) {
    switch (code) {
    case TDT::Integer:
        return Column(query, "VALUE_INTEGER");
    case TDT::Number2:
    case TDT::Number4:
    case TDT::Number1: {
        const QVariant v = Column(query, "VALUE_FLOAT");
        return v.isNull() ? v : QVariant(v.toDouble());
    }
    case TDT::Date:
        return Column(query, "VALUE_DATE");
    case TDT::DateTime:
        return Column(query, "VALUE_DATETIME");
    case TDT::Time:
        return Column(query, "VALUE_TIME");
    case TDT::DictionaryItem:
        return Column(query, "VALUE_ID_DICT_ITEM");
    // Texts are the exception to the Null rule: toString() turns a Null column into an empty
    // string, so an absent short or long text reads as empty.
    case TDT::ShortText:
        return query.value(QStringLiteral("VALUE_TEXT_100")).toString();
    case TDT::LongText:
    case TDT::FormattedText:
        return query.value(QStringLiteral("VALUE_TEXT_500")).toString();
    // The flag is stored as a number: 0 gives false, 1 or another nonzero value gives true, and
    // Null stays Null as a third state meaning not answered.
    case TDT::YesNo: {
        const QVariant v = Column(query, "VALUE_BOOLEAN");
        return v.isNull() ? v : QVariant(v.toInt() != 0);
    }
    case TDT::Element:
        return Column(query, "VALUE_ID_ELEMENT");
    // Codes without a value column, Files and Pictures among them, end here as Null. LoadElement
    // fetches their rows with separate queries.
    default:
        return NullVariant();
    }
}

// The value placeholders of the statement in WriteValue, which sets all of them to Null before it
// fills in the one or two it needs. A value parameter added to that statement belongs here too, or
// it would stay unbound for the other data types.
const char* const kValueParams[] = {":VALUE_ID_DICT_ITEM", ":VALUE_ID_ELEMENT", ":VALUE_TEXT_500",
                                    ":VALUE_TEXT_100",     ":VALUE_BOOLEAN",    ":VALUE_DATE",
                                    ":VALUE_TIME",         ":VALUE_DATETIME",   ":VALUE_FLOAT",
                                    ":VALUE_INTEGER",      ":VALUE_RTF"};

// Makes a QVariant that is null but still carries a type, so that the binding tells the driver
// which kind of parameter is Null.
QVariant NullOf(QMetaType type) {
    return QVariant(type);
}

} // namespace

// A null connection is accepted and means the shared instance. ShellOpen starts with the desktop
// handler and may be replaced after construction.
TServiceCustomElement::TServiceCustomElement(TConnectionFb* connection)
    : ShellOpen([](const QString& path) { return THelpFunctions::ShellOpenFile(path, QString()); }),
      m_connection(connection) {}

// The shared instance is looked up on each call instead of being stored, so an object built
// without a connection does not hold on to one.
TConnectionFb* TServiceCustomElement::Db() const {
    return m_connection ? m_connection : TConnectionFb::GetInstance();
}

bool TServiceCustomElement::IsConnected() const {
    return Db()->IsConnected();
}

// Needs the data type set on value beforehand, since the code decides which column is read. The
// query must stand on a row that has the VALUE_ columns, including VALUE_RTF for formatted text.
void TServiceCustomElement::ReadValue(const QSqlQuery& query, TElemAttribTypeValue& value) {
    const qint32 code = value.IdDataType();
    value.SetAttrValue(ValueOfCode(query, code));
    if (code == TDT::FormattedText) {
        const QString rtf = query.value(QStringLiteral("VALUE_RTF")).toString();
        // A row with plain text but no RTF uses the plain text as its RTF. WriteValue stores
        // formatted text from the RTF alone, so without this fallback saving such a value again
        // would write Null over its text.
        value.SetAttrValueRTF(rtf.isEmpty() ? value.AttrValue() : QVariant(rtf));
    }
}

void TServiceCustomElement::LoadElement(TCustomElement& element, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // An ID of 0 or below means the element is not stored yet. That counts as success, and the
    // object keeps its contents because nothing has been cleared at this point.
    if (element.Id() <= 0) {
        result.IsOk = true;
        return;
    }
    // The parts are cleared before the connection is tested, so a load that stops early does not
    // show the values of an earlier one. Activities are only cleared here; this method does not
    // fill them again.
    const qint32 id = element.Id();
    element.AttrValues().clear();
    element.GetDataSourceFiles()->Clear();
    element.GetDataSourcePictures()->Clear();
    element.Activities().clear();
    if (!IsConnected())
        return;

    QSqlQuery query(Db()->Connection());
    query.prepare(QStringLiteral("select * from ELEMENT_SELECT_LIST(:ID_ELEMENT, 0, 0, 0, 0)"));
    query.bindValue(QStringLiteral(":ID_ELEMENT"), id);
    // A failed statement and an empty answer are handled alike: the ID becomes 0, so the object no
    // longer claims to be a stored element.
    if (!Db()->Exec(query) || !query.next()) {
        result.Info = query.lastError().text();
        element.SetId(0);
        return;
    }
    element.LoadBaseFields(query);
    if (query.value(QStringLiteral("ID")).isNull()) {
        // Missing or deleted: the procedure answers one row of Nulls.
        element.SetId(0);
        element.SetIsModified(false);
        return;
    }
    element.SetIdElementType(query.value(QStringLiteral("ID_ELEMENT_TYPE")).toInt());
    element.SetIsActive(query.value(QStringLiteral("IS_ACTIVE")).toInt() != 0);
    // Comes after the setters, so that the freshly loaded header counts as unmodified whatever
    // they did to the flag.
    element.SetIsModified(false);
    // Releases the cursor before the next statement runs on the same connection.
    query.finish();

    // Raised while the value rows are read. An element with only text and number attributes leaves
    // both false and is loaded with two queries instead of four.
    bool hasFiles = false;
    bool hasPictures = false;
    QSqlQuery values(Db()->Connection());
    values.prepare(QStringLiteral("select * from ELEM_ATTR_VALUE_SELECT_FOR_ELEM(:ID_ELEMENT)"));
    values.bindValue(QStringLiteral(":ID_ELEMENT"), element.Id());
    // From here on a failure returns with the header and the parts read so far still in the
    // element. Callers must look at IsOk and not take a positive ID as proof of a full load.
    if (!Db()->Exec(values)) {
        result.Info = values.lastError().text();
        return;
    }
    while (values.next()) {
        auto value = std::make_shared<TElemAttribTypeValue>();
        value->LoadBaseFields(values);
        value->SetAttrValue(NullVariant());
        value->SetIdElementType(values.value(QStringLiteral("ID_ELEMENT_TYPE")).toInt());
        value->SetIdAttributeType(values.value(QStringLiteral("ID_ATTRIBUTE_TYPE")).toInt());
        // Has to be set before ReadValue is called, which takes the data type from the value
        // object and not from the row.
        value->SetIdDataType(values.value(QStringLiteral("ID_DICT_DATA_TYPE")).toInt());
        value->SetIdKind(values.value(QStringLiteral("ID_KIND")).toInt());
        ReadValue(values, *value);
        hasFiles = hasFiles || value->IdDataType() == TDT::Files;
        hasPictures = hasPictures || value->IdDataType() == TDT::Pictures;
        value->SetIsModified(false);
        element.AttrValues().append(value);
    }
    values.finish();

    if (hasFiles) {
        QSqlQuery files(Db()->Connection());
        files.prepare(QStringLiteral("select * from ELEM_FILES_SELECT_FOR_ELEM(:ID_ELEMENT)"));
        files.bindValue(QStringLiteral(":ID_ELEMENT"), element.Id());
        if (!Db()->Exec(files)) {
            result.Info = files.lastError().text();
            return;
        }
        while (files.next()) {
            auto file = std::make_shared<TElementFile>();
            file->LoadBaseFields(files);
            file->SetIdAttributeType(files.value(QStringLiteral("ID_ATTRIBUTE_TYPE")).toInt());
            file->SetDescription(files.value(QStringLiteral("DESCRIPTION")).toString());
            file->SetFileSize(files.value(QStringLiteral("FILE_SIZE")).toLongLong());
            file->SetIsModified(false);
            element.Files().append(file);
        }
    }
    if (hasPictures) {
        QSqlQuery pictures(Db()->Connection());
        pictures.prepare(QStringLiteral("select * from ELEM_PICTURES_SELECT_FOR_ELEM(:ID_ELEMENT)"));
        pictures.bindValue(QStringLiteral(":ID_ELEMENT"), element.Id());
        if (!Db()->Exec(pictures)) {
            result.Info = pictures.lastError().text();
            return;
        }
        while (pictures.next()) {
            auto picture = std::make_shared<TElementPicture>();
            picture->LoadBaseFields(pictures);
            picture->SetIdAttributeType(pictures.value(QStringLiteral("ID_ATTRIBUTE_TYPE")).toInt());
            picture->SetDescription(pictures.value(QStringLiteral("DESCRIPTION")).toString());
            picture->SetFileSize(pictures.value(QStringLiteral("FILE_SIZE")).toLongLong());
            picture->SetFileMiniSize(pictures.value(QStringLiteral("FILE_MINI_SIZE")).toLongLong());
            // Only the miniature is put into the picture object. The full content is read from the
            // database when DownloadFile is called for it.
            picture->LoadFromBytes(pictures.value(QStringLiteral("FILE_MINI_VALUE")).toByteArray());
            picture->SetIsModified(false);
            element.Pictures().append(picture);
        }
    }
    // Reached only when each query that was needed has run, so IsOk stands for a complete load.
    result.IsOk = true;
}

// Sends the element's own row. stopAfterHeader is only ever raised here, never lowered, so the
// caller has to start it at false.
void TServiceCustomElement::WriteHeader(TCustomElement& element, TResultRec& row, bool& stopAfterHeader) {
    QSqlQuery query(Db()->Connection());
    query.prepare(QStringLiteral("EXECUTE PROCEDURE ELEMENT_INSERT_UPDATE(:ID, :NAME, :ID_ELEMENT_TYPE, "
                                 ":IS_ACTIVE, :IS_DELETED, :ID_USER, 1)"));
    query.bindValue(QStringLiteral(":ID"), element.Id());
    query.bindValue(QStringLiteral(":NAME"), element.Name().trimmed());
    query.bindValue(QStringLiteral(":ID_ELEMENT_TYPE"), element.IdElementType());
    query.bindValue(QStringLiteral(":IS_ACTIVE"), element.IsActive() ? 1 : 0);
    query.bindValue(QStringLiteral(":IS_DELETED"), element.IsDeleted() ? 1 : 0);
    query.bindValue(QStringLiteral(":ID_USER"), TMasterDataAccess::CurrentUserId());
    TListSave::ExecInsertUpdate(
        query, element, FormatMessageText(strtxtServiceCustomElement001(), {element.Name().trimmed()}), row,
        Db());
    if (row.IsOk && row.Value == 4) {
        // Referenced elsewhere: the database kept it, inactive, with all its
        // values, files and pictures, so none of them is sent.
        element.SetIsActive(false);
        element.SetIsModified(false);
        row.InfoMessage = strtxtDeactivationMessage002();
        stopAfterHeader = true;
    }
}

// Sends one attribute value. Every value parameter is first bound to Null and then only those of
// the current data type are filled, so a column left over from another type is not sent along.
void TServiceCustomElement::WriteValue(const TCustomElement& element, TElemAttribTypeValue& value,
                                       TResultRec& row) {
    QSqlQuery query(Db()->Connection());
    query.prepare(QStringLiteral(
        "EXECUTE PROCEDURE ELEM_ATTR_VALUE_INSERT_UPDATE(:VALUE_ID_DICT_ITEM, :ID, :IS_DELETED, "
        ":VALUE_ID_ELEMENT, :ID_USER, :VALUE_TEXT_500, :VALUE_TEXT_100, :VALUE_BOOLEAN, :VALUE_DATE, "
        ":VALUE_TIME, :VALUE_DATETIME, :VALUE_FLOAT, :VALUE_INTEGER, :ID_ATTRIBUTE_TYPE, :ID_ELEMENT, "
        ":VALUE_RTF)"));
    query.bindValue(QStringLiteral(":ID"), value.Id());
    query.bindValue(QStringLiteral(":ID_ELEMENT"), element.Id());
    query.bindValue(QStringLiteral(":ID_ATTRIBUTE_TYPE"), value.IdAttributeType());
    // Deleting the element marks its values as deleted too, even if their own flag is not set.
    // WriteFile and WritePicture follow the same rule.
    query.bindValue(QStringLiteral(":IS_DELETED"), (element.IsDeleted() || value.IsDeleted()) ? 1 : 0);
    query.bindValue(QStringLiteral(":ID_USER"), TMasterDataAccess::CurrentUserId());
    for (const char* param : kValueParams)
        query.bindValue(QString::fromLatin1(param), NullVariant());
    // Replaces the general Null of the loop by one typed as int and one typed as double for the
    // two numeric parameters.
    query.bindValue(QStringLiteral(":VALUE_INTEGER"), NullOf(QMetaType::fromType<int>()));
    query.bindValue(QStringLiteral(":VALUE_FLOAT"), NullOf(QMetaType::fromType<double>()));

    const qint32 code = value.IdDataType();
    // Formatted text fills two columns: the RTF itself and a plain text derived from it. AttrValue
    // is not consulted here, and a blank RTF leaves both columns Null.
    if (code == TDT::FormattedText) {
        const QString rtf = value.AttrValueRTF().toString().trimmed();
        if (!rtf.isEmpty()) {
            query.bindValue(QStringLiteral(":VALUE_RTF"), rtf);
            query.bindValue(QStringLiteral(":VALUE_TEXT_500"), THelpFunctions::RtfToPlainText(rtf, false));
        }
    } else {
        const QString column = TDT::StorageColumn(code);
        // A code without a storage column is still written, with its value parameters all Null, so
        // the row exists for the attribute.
        if (!column.isEmpty()) {
            QVariant stored = TDT::StorageValue(code, value.AttrValue());
            // An emptied date or time is stored as Null, never as day 0.
            if ((code == TDT::Date || code == TDT::DateTime) && !stored.isNull() &&
                !stored.toDateTime().isValid())
                stored = NullVariant();
            // The placeholder is built from the column name, so a column value_date binds
            // :VALUE_DATE. Placeholders in the statement must therefore be named after the
            // columns. A Null is not bound again, which keeps the typed Nulls set above.
            if (!stored.isNull())
                query.bindValue(QLatin1Char(':') + column.toUpper(), stored);
        }
    }
    TListSave::ExecInsertUpdate(
        query, value, FormatMessageText(strtxtServiceCustomElement002(), {value.Name()}), row, Db());
}

namespace {

// The content of a new file, read when the save sends it. A file that is
// gone (or unreadable) fails the save instead of storing an empty row.
bool ReadNewContent(const TElementFile& file, QByteArray& content, TResultRec& row) {
    QFile disk(file.FilePath());
    if (file.FilePath().isEmpty() || !disk.open(QIODevice::ReadOnly)) {
        // The failure is recorded in row, so the writers can simply return and the save sees why
        // this row was not sent.
        row.IsOk = false;
        row.Info =
            FormatMessageText(strtxtManagerCustomElement002(), {}) + QLatin1Char(' ') + file.FilePath();
        return false;
    }
    content = disk.readAll();
    return true;
}

} // namespace

// Content is read from disk only for a new file that is to be kept. A file already stored, or one
// being deleted, sends Null as FILE_VALUE, so its local path need not exist any more.
void TServiceCustomElement::WriteFile(const TCustomElement& element, TElementFile& file, TResultRec& row) {
    QByteArray content;
    const bool isNew = file.Id() < 1;
    if (isNew && !file.IsDeleted() && !element.IsDeleted() && !ReadNewContent(file, content, row))
        return;
    QSqlQuery query(Db()->Connection());
    query.prepare(
        QStringLiteral("EXECUTE PROCEDURE ELEM_FILES_INSERT_UPDATE(:ID, :ID_ELEMENT, :ID_ATTRIBUTE_TYPE, "
                       ":DESCRIPTION, :IS_DELETED, :ID_USER, :NAME, :FILE_SIZE, :FILE_VALUE)"));
    query.bindValue(QStringLiteral(":ID"), file.Id());
    query.bindValue(QStringLiteral(":ID_ELEMENT"), element.Id());
    query.bindValue(QStringLiteral(":ID_ATTRIBUTE_TYPE"), file.IdAttributeType());
    query.bindValue(QStringLiteral(":DESCRIPTION"), file.Description().trimmed());
    query.bindValue(QStringLiteral(":IS_DELETED"), (element.IsDeleted() || file.IsDeleted()) ? 1 : 0);
    query.bindValue(QStringLiteral(":ID_USER"), TMasterDataAccess::CurrentUserId());
    query.bindValue(QStringLiteral(":NAME"), file.Name().trimmed());
    // The size is taken from the bytes actually read, not from what was noted when the file was
    // picked: if it has grown from 1000 to 1200 bytes since then, 1200 is stored. Without new
    // content the known size is sent again.
    if (!content.isNull())
        file.SetFileSize(content.size());
    query.bindValue(QStringLiteral(":FILE_SIZE"), file.FileSize());
    query.bindValue(QStringLiteral(":FILE_VALUE"),
                    content.isNull() ? NullOf(QMetaType::fromType<QByteArray>()) : QVariant(content));
    TListSave::ExecInsertUpdate(query, file,
                                FormatMessageText(strtxtServiceCustomElement003(), {file.Name()}), row, Db());
}

// Works like WriteFile but sends the miniature as well. New content and miniature go together: if
// no content was read, both blobs are Null, while the sizes and the description are still sent.
void TServiceCustomElement::WritePicture(const TCustomElement& element, TElementPicture& picture,
                                         TResultRec& row) {
    QByteArray content;
    const bool isNew = picture.Id() < 1;
    if (isNew && !picture.IsDeleted() && !element.IsDeleted() && !ReadNewContent(picture, content, row))
        return;
    QSqlQuery query(Db()->Connection());
    query.prepare(QStringLiteral(
        "EXECUTE PROCEDURE ELEMENT_PICTURE_INSERT_UPDATE(:ID, :ID_ELEMENT, :ID_ATTRIBUTE_TYPE, :DESCRIPTION, "
        ":IS_DELETED, :ID_USER, :NAME, :FILE_SIZE, :FILE_MINI_SIZE, :FILE_VALUE, :FILE_MINI_VALUE)"));
    query.bindValue(QStringLiteral(":ID"), picture.Id());
    query.bindValue(QStringLiteral(":ID_ELEMENT"), element.Id());
    query.bindValue(QStringLiteral(":ID_ATTRIBUTE_TYPE"), picture.IdAttributeType());
    query.bindValue(QStringLiteral(":DESCRIPTION"), picture.Description().trimmed());
    query.bindValue(QStringLiteral(":IS_DELETED"), (element.IsDeleted() || picture.IsDeleted()) ? 1 : 0);
    query.bindValue(QStringLiteral(":ID_USER"), TMasterDataAccess::CurrentUserId());
    query.bindValue(QStringLiteral(":NAME"), picture.Name().trimmed());
    if (!content.isNull())
        picture.SetFileSize(content.size());
    query.bindValue(QStringLiteral(":FILE_SIZE"), picture.FileSize());
    query.bindValue(QStringLiteral(":FILE_MINI_SIZE"), picture.FileMiniSize());
    const QVariant nullBlob = NullOf(QMetaType::fromType<QByteArray>());
    query.bindValue(QStringLiteral(":FILE_VALUE"), content.isNull() ? nullBlob : QVariant(content));
    query.bindValue(QStringLiteral(":FILE_MINI_VALUE"),
                    content.isNull() ? nullBlob : QVariant(picture.PictureBytes()));
    TListSave::ExecInsertUpdate(
        query, picture, FormatMessageText(strtxtServiceCustomElement004(), {picture.Name()}), row, Db());
}

// Runs the writers through TListSave::SaveList, which gets the rows, the callback and the
// connection. The callback picks the writer by the type of the row.
void TServiceCustomElement::StoreElement(TCustomElement& element, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // The element must come first: the other writers bind element.Id() at the moment they run, and
    // the header decides whether they send anything at all. The list holds plain pointers and owns
    // nothing, so the element's own lists must keep their entries until SaveList returns.
    QList<TItemDBBase*> rows{&element};
    for (const auto& value : element.AttrValues())
        rows.append(value.get());
    for (const auto& file : element.Files())
        rows.append(file.get());
    for (const auto& picture : element.Pictures())
        rows.append(picture.get());

    // Both are shared by all callback runs of this save. lastStatus stays 0 if no writer is
    // called.
    bool stopAfterHeader = false;
    qint32 lastStatus = 0;
    TListSave::SaveList(
        rows,
        [&](TItemDBBase& item, TResultRec& row) {
            // The remaining rows are reported as successful without being sent, because a failed
            // row would undo the deactivation that the header has just stored. Returning here also
            // leaves lastStatus at the header's value, so the caller sees 4 in result.Value.
            if (stopAfterHeader) {
                row.IsOk = true;
                return;
            }
            // The picture test must stay ahead of the file test. A picture is also a TElementFile,
            // so the other order would send pictures to WriteFile and lose their miniatures.
            if (&item == &element)
                WriteHeader(element, row, stopAfterHeader);
            else if (auto* picture = qobject_cast<TElementPicture*>(&item))
                WritePicture(element, *picture, row);
            else if (auto* file = qobject_cast<TElementFile*>(&item))
                WriteFile(element, *file, row);
            else if (auto* value = qobject_cast<TElemAttribTypeValue*>(&item))
                WriteValue(element, *value, row);
            lastStatus = row.Value;
        },
        result, Db());
    // The flag is cleared only after the whole list has succeeded. On failure the element stays
    // marked, so the next save picks it up again.
    if (result.IsOk) {
        result.Value = lastStatus;
        element.SetIsModified(false);
    }
}

// Several elements may share a name, so all IDs found are returned. An empty list with IsOk true
// means that nothing matched; an empty list without it means that the query did not run.
void TServiceCustomElement::SelectIdsByName(qint32 elementTypeId, const QString& name, TResultRec& result,
                                            QList<qint32>& ids) {
    THelpFunctions::InitResultRec(result);
    ids.clear();
    if (!IsConnected())
        return;
    QSqlQuery query(Db()->Connection());
    query.prepare(QStringLiteral("select * from ELEMENT_SELECT_BY_NAME(:NAME_IN, :ID_ELEM_TYPE_IN)"));
    query.bindValue(QStringLiteral(":NAME_IN"), name);
    query.bindValue(QStringLiteral(":ID_ELEM_TYPE_IN"), elementTypeId);
    if (!Db()->Exec(query)) {
        result.Info = query.lastError().text();
        return;
    }
    // The ID is read by position, so it must remain the first column the procedure returns.
    while (query.next())
        ids.append(query.value(0).toInt());
    result.IsOk = true;
}

// Reads a single value without building an element. Formatted text comes back as its plain text,
// since ValueOfCode does not look at the RTF column.
void TServiceCustomElement::LoadFirstAttrValue(qint32 elementId, qint32 attrTypeId, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (elementId == 0 || !IsConnected())
        return;
    QSqlQuery query(Db()->Connection());
    // The column list must contain each column that ValueOfCode may read, because the data type is
    // known only once the row is there.
    query.prepare(QStringLiteral("select first 1 id, id_attribute_type, id_dict_data_type, value_integer, "
                                 "value_float, value_datetime, "
                                 "value_date, value_time, value_boolean, value_text_100, value_text_500, "
                                 "value_rtf, value_id_dict_item, "
                                 "value_id_element from ELEM_ATTR_VALUE_SELECT_FOR_ELEM(:ID_ELEMENT) "
                                 "where id_attribute_type = :ID_ATTRIBUTE_TYPE"));
    query.bindValue(QStringLiteral(":ID_ELEMENT"), elementId);
    query.bindValue(QStringLiteral(":ID_ATTRIBUTE_TYPE"), attrTypeId);
    if (!Db()->Exec(query)) {
        result.Info = query.lastError().text();
        return;
    }
    if (query.next()) {
        const qint32 code = query.value(QStringLiteral("ID_DICT_DATA_TYPE")).toInt();
        // Files and pictures have no value column to read, so the presence of the row is itself
        // the answer.
        result.ValueVar =
            (code == TDT::Files || code == TDT::Pictures) ? QVariant(true) : ValueOfCode(query, code);
    }
    // Also reached when no row was found. Callers tell a missing value by the content of ValueVar,
    // not by IsOk.
    result.IsOk = true;
}

// path is both input and output: with useStoredName it is rewritten to the place where the copy
// really goes, and callers must use that value afterwards.
void TServiceCustomElement::DownloadFile(qint32 fileId, QString& path, TResultRec& result, bool isPicture,
                                         bool useStoredName) {
    THelpFunctions::InitResultRec(result);
    if (!IsConnected())
        return;
    QSqlQuery query(Db()->Connection());
    query.prepare(QStringLiteral("select * from ELEMENT_FILE_SELECT(:ID_FILE, :IS_PICTURE)"));
    query.bindValue(QStringLiteral(":ID_FILE"), fileId);
    query.bindValue(QStringLiteral(":IS_PICTURE"), isPicture ? 1 : 0);
    if (!Db()->Exec(query)) {
        result.Info = strtxtServiceCustomElement005();
        return;
    }
    if (!query.next())
        return;
    // Backslashes become slashes first, because QFileInfo does not split at them on every
    // platform: "C:\docs\a.txt" is cut down to "a.txt" this way.
    if (useStoredName) {
        // Only the stored name's last part, cleaned of separators: a name such
        // as "../../x" must not lead out of the chosen folder.
        QString name = THelpFunctions::SanitizeFileName(
            QFileInfo(
                query.value(QStringLiteral("NAME")).toString().replace(QLatin1Char('\\'), QLatin1Char('/')))
                .fileName());
        // A stored name such as "docs/" has nothing after its last separator, so a fixed name
        // stands in for it.
        if (name.isEmpty())
            name = QStringLiteral("file");
        // Only the folder of path is kept: "/tmp/x/download" with the stored name "a.pdf" becomes
        // "/tmp/x/a.pdf". Callers therefore pass a full path with a placeholder at its end, as a
        // bare "/tmp/x" would lead to "/tmp/a.pdf".
        path = QFileInfo(path).absolutePath() + QLatin1Char('/') + name;
    }
    // Written through a temporary copy that replaces the target only when
    // complete, so a failed copy never leaves half a file.
    QSaveFile target(path);
    // The order matters: the target is replaced only by commit(), which is not reached if opening
    // or writing has failed. A Null content writes 0 bytes, which is no error, and gives an empty
    // file.
    if (!target.open(QIODevice::WriteOnly) ||
        target.write(query.value(QStringLiteral("FILE_VALUE")).toByteArray()) < 0 || !target.commit()) {
        result.Info = strtxtServiceCustomElement005();
        return;
    }
    result.IsOk = QFileInfo::exists(path);
    if (!result.IsOk)
        result.Info = strtxtServiceCustomElement005();
}

void TServiceCustomElement::OpenStoredFile(qint32 fileId, bool isPicture, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // A folder of its own per download: a stored name can neither overwrite
    // another program file nor collide with an earlier download.
    const QString base = THelpFunctions::GetTempBaseFolder();
    if (!THelpFunctions::ForceFolder(base)) {
        result.Info = strtxtServiceCustomElement005();
        return;
    }
    // Qt replaces the X characters to get a folder name not yet in use. The base is joined without
    // a separator, so the folder lies inside it only if the base ends with one.
    QTemporaryDir folder(base + QStringLiteral("element-XXXXXX"));
    if (!folder.isValid()) {
        result.Info = strtxtServiceCustomElement005();
        return;
    }
    folder.setAutoRemove(false); // the opened program still reads the copy
    // The last part is a placeholder that DownloadFile replaces by the stored name, so the desktop
    // can choose the program by the real file extension.
    QString path = folder.path() + QStringLiteral("/download");
    DownloadFile(fileId, path, result, isPicture, true);
    // path now holds the final name. An empty ShellOpen counts as a failure to open, since calling
    // an empty std::function would throw.
    if (result.IsOk)
        result.IsOk = ShellOpen && ShellOpen(path);
}
