/*
 * Runs the actions of an element card: checking, saving and deleting an element, and adding,
 * opening, exporting and removing its files, pictures and activities. Edits change only the
 * TCustomElement in memory, through its data sources; SaveElement and DeleteElement then hand the
 * whole element to m_service. Outcomes come back in a TResultRec, which most methods reset first,
 * so a caller can reuse one record. Files and pictures share their open and export paths, told
 * apart by a flag, and an ID of 0 or less means not stored yet.
 */
#include "cManagerCustomElement.h"

#include "cManagerElemAttribTypes.h"
#include "uAttributeDataType.h"
#include "uDbTextCheck.h"
#include "uHelpFunctions.h"
#include "uMasterDataAccess.h"
#include "uMessageTexts.h"
#include "uTextFieldLength.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

TManagerCustomElement* TManagerCustomElement::s_instance = nullptr;

// The instance is created on first use and lives until ReleaseInstance. A later call then creates
// a new one, so a pointer must not be kept across a release.
TManagerCustomElement* TManagerCustomElement::GetInstance() {
    if (!s_instance)
        s_instance = new TManagerCustomElement();
    return s_instance;
}

void TManagerCustomElement::ReleaseInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void TManagerCustomElement::LoadElement(TCustomElement& element, TResultRec& result) {
    m_service.LoadElement(element, result);
}

void TManagerCustomElement::ValidateElement(const TCustomElement& element, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    result.IsOk = true;
    // Each failure overwrites the one before, so the last failing check is the one reported. With
    // a blank name and no element type, Value ends as 2, not 1. Value is a check number for the
    // element's own fields and a row index for the lists.
    auto fail = [&result](qint32 value, const QString& info) {
        result.IsOk = false;
        result.Value = value;
        result.Info = info;
    };
    if (element.Name().trimmed().isEmpty())
        fail(1, strtxtManagerCustomElement009());
    if (element.IdElementType() < 1)
        fail(2, strtxtManagerCustomElement010());
    // Rows marked deleted may lack an attribute, because they are on their way out. The break
    // keeps the first faulty row, which the caller can then point to.
    for (int row = 0; row < element.Files().size(); ++row) {
        const auto& file = element.Files().at(row);
        if (!file->IsDeleted() && file->IdAttributeType() < 1) {
            fail(row, strtxtManagerCustomElement011());
            break;
        }
    }
    for (int row = 0; row < element.Pictures().size(); ++row) {
        const auto& picture = element.Pictures().at(row);
        if (!picture->IsDeleted() && picture->IdAttributeType() < 1) {
            fail(row, strtxtManagerCustomElement012());
            break;
        }
    }
    for (int row = 0; row < element.Activities().size(); ++row) {
        const auto& activity = element.Activities().at(row);
        if (!activity->IsDeleted() && activity->IdActivity() < 1) {
            fail(row, strtxtManagerCustomElement013());
            break;
        }
    }
    // Last, so it wins: the database would refuse the whole element, and a
    // text longer than its field is refused rather than stored shortened.
    if (const QString unstorable = UnstorableText(element); !unstorable.isEmpty())
        fail(UnstorableTextCheck, unstorable);
}

// Returns the first refusal found, the name before the attribute values, or an empty text when
// everything can be stored. Every text is measured against the database character set as well as
// its field length.
QString TManagerCustomElement::UnstorableText(const TCustomElement& element) {
    const QString charSet = TDbTextCheck::DatabaseCharSet();
    QString reason = TDbTextCheck::Refusal(element.FieldCaption(QStringLiteral("Name")),
                                           element.Name().trimmed(), TextFieldLength::ElementName, charSet);
    for (const auto& value : element.AttrValues()) {
        if (!reason.isEmpty())
            break;
        // A value that is deleted and unmodified is skipped; a deleted one that is also modified
        // is still checked.
        if (value->IsDeleted() && !value->IsModified())
            continue;
        const QString caption = value->FieldCaption(QStringLiteral("AttrValue"));
        // One value can be stored as several texts, each with its own limit. The break leaves only
        // this inner loop; the test at the top of the outer loop then ends the search, so the
        // reason is not overwritten by the next value.
        for (const auto& text :
             TAttributeDataType::StoredTexts(value->IdDataType(), value->AttrValue(), value->AttrValueRTF()))
            if (reason = TDbTextCheck::Refusal(caption, text.Text, text.MaxLength, charSet);
                !reason.isEmpty())
                break;
    }
    return reason;
}

void TManagerCustomElement::SaveElement(TCustomElement& element, TResultRec& result) {
    ValidateElement(element, result);
    // An element that fails validation never reaches the service, and result keeps the reason.
    if (result.IsOk)
        m_service.StoreElement(element, result);
    // Read after the store, so an ID assigned during it is the one remembered. It also runs after
    // a refused save, with the ID the element then has.
    m_lastSavedElementId = element.Id();
}

void TManagerCustomElement::DeleteElement(TCustomElement& element, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // Checked before anything is marked, so a refused deletion leaves the element and its parts
    // untouched.
    if (!THelpFunctions::IsDeletableId(element.Id())) {
        result.Info = strtxtManagerCustomElement004();
        return;
    }
    // The card disables the action without the right; any other caller is
    // held to it here.
    if (!TMasterDataAccess::CanModify(element.IdAuthor(), RightElements)) {
        result.Info = strtxtManagerCustomElement004();
        return;
    }
    // Deletion is a store of marked objects: the element and its values, files and pictures are
    // flagged first, then sent in one call.
    element.SetIsDeleted(true);
    for (const auto& value : element.AttrValues())
        value->SetIsDeleted(true);
    for (const auto& file : element.Files())
        file->SetIsDeleted(true);
    for (const auto& picture : element.Pictures())
        picture->SetIsDeleted(true);
    m_service.StoreElement(element, result);
    if (!result.IsOk)
        return;
    // Success with an InfoMessage means that the element was kept, so the marks set above are
    // taken back.
    if (!result.InfoMessage.isEmpty()) {
        // Kept by the database: its parts were not sent and are not deleted.
        for (const auto& value : element.AttrValues())
            if (value->IsDeleted()) {
                // The modified flag is cleared after the deleted flag, so that a mark left by the
                // change does not make the value look edited.
                value->SetIsDeleted(false);
                value->SetIsModified(false);
            }
        // Only files with a database ID come back. One that was added but never stored has no row
        // to return to and stays deleted.
        for (const auto& file : element.Files())
            if (file->IsDeleted() && file->Id() > 0) {
                file->SetIsDeleted(false);
                file->SetIsModified(false);
            }
        for (const auto& picture : element.Pictures())
            if (picture->IsDeleted() && picture->Id() > 0) {
                picture->SetIsDeleted(false);
                picture->SetIsModified(false);
            }
    }
}

namespace {

// The file at path with its real size, or an error in result.
bool CheckNewFile(const QString& path, qint64 limit, const QString& tooLarge, qint64& size,
                  TResultRec& result) {
    const QFileInfo info(path);
    // isFile also turns away directories and paths that no longer exist. The size is read only
    // after this test.
    if (path.isEmpty() || !info.isFile()) {
        result.IsOk = false;
        result.Info = strtxtManagerCustomElement002();
        return false;
    }
    size = info.size();
    // A file of exactly the limit is accepted; one byte more is refused with the caller's message.
    if (size > limit) {
        result.IsOk = false;
        result.Info = tooLarge;
        return false;
    }
    return true;
}

} // namespace

void TManagerCustomElement::AddFile(TCustomElement& element, const QString& path, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    qint64 size = 0;
    if (!CheckNewFile(path, MaxFileSize, strtxtManagerCustomElement001(), size, result))
        return;
    // Only the path, name and size are kept here; the content is not read. The file must therefore
    // still be at this path when the element is saved.
    auto file = std::make_shared<TElementFile>();
    file->SetFilePath(path);
    file->SetName(QFileInfo(path).fileName());
    file->SetFileSize(size);
    // Value passes on what the data source returned for the added file.
    result.Value = element.GetDataSourceFiles()->AddFile(file);
    result.IsOk = true;
}

QByteArray TManagerCustomElement::MakeThumbnail(const QString& path) {
    QImageReader reader(path);
    // Applies the orientation stored in the image, so a photo taken upright does not appear on its
    // side. It must be set before read.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // An unreadable image gives empty bytes rather than an error.
    if (image.isNull())
        return {};
    // The picture is fitted into 100 by 75 with its proportions kept: 4000 x 3000 becomes 100 x
    // 75, and 3000 x 4000 becomes 56 x 75. Smaller pictures are enlarged the same way, 20 x 15 to
    // 100 x 75.
    const QImage small = image.scaled(100, 75, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // JPEG has no transparency, so the image is brought to a format without an alpha channel
    // before writing.
    if (!writer.write(small.convertToFormat(QImage::Format_RGB32)))
        return {};
    return bytes;
}

void TManagerCustomElement::AddPicture(TCustomElement& element, const QString& path, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    qint64 size = 0;
    if (!CheckNewFile(path, MaxPictureSize, strtxtManagerCustomElement003(), size, result))
        return;
    auto picture = std::make_shared<TElementPicture>();
    picture->SetFilePath(path);
    picture->SetName(QFileInfo(path).fileName());
    picture->SetFileSize(size);
    // A failed thumbnail does not stop the picture from being added; it then has no thumbnail
    // bytes and a FileMiniSize of 0.
    const QByteArray thumbnail = MakeThumbnail(path);
    picture->SetFileMiniSize(thumbnail.size());
    picture->LoadFromBytes(thumbnail);
    result.Value = element.GetDataSourcePictures()->AddPicture(picture);
    result.IsOk = true;
}

void TManagerCustomElement::DeleteFile(TCustomElement& element, int row, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // A negative row means that nothing is selected, and result stays as the reset left it. The
    // upper bound is left to DeleteRecord, whose answer becomes IsOk.
    if (row < 0)
        return;
    result.IsOk = element.GetDataSourceFiles()->DeleteRecord(row);
}

void TManagerCustomElement::DeletePicture(TCustomElement& element, int row, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (row < 0)
        return;
    result.IsOk = element.GetDataSourcePictures()->DeleteRecord(row);
}

void TManagerCustomElement::ClearFiles(TCustomElement& element) {
    element.GetDataSourceFiles()->Clear();
}

void TManagerCustomElement::ClearPictures(TCustomElement& element) {
    element.GetDataSourcePictures()->Clear();
}

void TManagerCustomElement::OpenAny(const TElementFile* file, bool isPicture, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!file)
        return;
    // A file not stored yet is opened from the disk path it was picked from. Without a ShellOpen
    // handler the result is simply not OK. Stored files are opened by ID through the service.
    if (file->Id() <= 0) {
        result.IsOk = m_service.ShellOpen && m_service.ShellOpen(file->FilePath());
        return;
    }
    m_service.OpenStoredFile(file->Id(), isPicture, result);
}

void TManagerCustomElement::OpenFile(const TElementFile* file, TResultRec& result) {
    OpenAny(file, false, result);
}

void TManagerCustomElement::OpenPicture(const TElementPicture* picture, TResultRec& result) {
    OpenAny(picture, true, result);
}

void TManagerCustomElement::SaveAnyAs(const TElementFile* file, bool isPicture, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!file)
        return;
    // There is nothing to download before the first save, so the user gets a message that fits a
    // file or a picture.
    if (file->Id() <= 0) {
        result.Info = isPicture ? strtxtManagerCustomElement008() : strtxtManagerCustomElement006();
        return;
    }
    // No dialog handler, or an empty path from the dialog, ends the export without a message.
    if (!AskSavePath)
        return;
    // The suggested name is the last part of the stored name, sanitized: "docs/plan.pdf" is
    // offered as "plan.pdf". The path the dialog returns is used as it is.
    QString path = AskSavePath(isPicture ? strtxtManagerCustomElement007() : strtxtManagerCustomElement005(),
                               THelpFunctions::SanitizeFileName(QFileInfo(file->Name()).fileName()));
    if (path.isEmpty())
        return;
    m_service.DownloadFile(file->Id(), path, result, isPicture, false);
}

void TManagerCustomElement::SaveFileAs(const TElementFile* file, TResultRec& result) {
    SaveAnyAs(file, false, result);
}

void TManagerCustomElement::SavePictureAs(const TElementPicture* picture, TResultRec& result) {
    SaveAnyAs(picture, true, result);
}

void TManagerCustomElement::AddActivity(TCustomElement& element, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // Value carries what AppendRecord returned for the new row.
    result.Value = element.GetDataSourceActivities()->AppendRecord();
    result.IsOk = true;
}

void TManagerCustomElement::DeleteActivity(TCustomElement& element, int row, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // Both bounds are tested here, because the answer of DeleteRecord is not used and IsOk is set
    // regardless of it.
    if (row < 0 || row >= element.Activities().size()) {
        result.Info = strtxtDeleteMessage001();
        return;
    }
    element.GetDataSourceActivities()->DeleteRecord(row);
    result.IsOk = true;
}

void TManagerCustomElement::GetFirstAttrValue(qint32 elementId, qint32 attrTypeId, TResultRec& result) {
    m_service.LoadFirstAttrValue(elementId, attrTypeId, result);
}

void TManagerCustomElement::GetAttrTextOfElementByName(qint32 elementTypeId, const QString& name,
                                                       QVariant& value, qint32 attrTypeId) {
    // Set first, so a name without a match leaves an empty text instead of the caller's old value.
    value = QString();
    TResultRec result;
    QList<qint32> ids;
    m_service.SelectIdsByName(elementTypeId, name, result, ids);
    if (ids.isEmpty())
        return;
    // The element is loaded into a temporary object just to read one attribute as text. When
    // several elements share the name, the first ID returned decides.
    TCustomElement element;
    element.SetId(ids.first());
    m_service.LoadElement(element, result);
    value = element.GetAttrValueAsString(attrTypeId, false);
}

void TManagerCustomElement::GetElemAttribTypeValues(qint32 elementTypeId, TElemAttribTypeValueList& list) {
    // Passes straight on to the attribute type manager, which fills the caller's list.
    TManagerElemAttribTypes::GetInstance()->GetElemAttribTypeValues(list, elementTypeId);
}
