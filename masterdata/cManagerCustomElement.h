#pragma once

#include "cItemCustomElement.h"
#include "cServiceCustomElement.h"
#include "uResultRec.h"

#include <QString>
#include <functional>

// Everything about one element for the rest of the program: load, validate,
// save and delete it, attach and remove files and pictures within their size
// limits, copy or open them, edit the activity rows, and read one attribute
// of an element. Created on first use; main thread only.
class TManagerCustomElement {
public:
    static constexpr qint64 MaxFileSize = 10LL * 1024 * 1024;
    static constexpr qint64 MaxPictureSize = 5LL * 1024 * 1024;
    static constexpr qint32 RightElements = 45;
    static constexpr qint32 UnstorableTextCheck = -2;

    static TManagerCustomElement* GetInstance();
    static void ReleaseInstance();

    qint32 LastSavedElementId() const { return m_lastSavedElementId; }
    TServiceCustomElement& Service() { return m_service; }

    void LoadElement(TCustomElement& element, TResultRec& result);
    // Value names the failing check (1 name, 2 type, UnstorableTextCheck a
    // text the database cannot store or one longer than its field) or the row of the first file,
    // picture or activity without a type; a later failing check wins.
    void ValidateElement(const TCustomElement& element, TResultRec& result);
    // Why the name or a value the save would write cannot be stored in the
    // open database (characters or length); empty when all can.
    static QString UnstorableText(const TCustomElement& element);
    void SaveElement(TCustomElement& element, TResultRec& result);
    // Refused for the built-in elements and without the right to change
    // elements; otherwise the element and its values, files and pictures are
    // flagged deleted and stored.
    void DeleteElement(TCustomElement& element, TResultRec& result);

    // Value is the new grid row. The size is the file's real 64-bit size.
    void AddFile(TCustomElement& element, const QString& path, TResultRec& result);
    void AddPicture(TCustomElement& element, const QString& path, TResultRec& result);
    void DeleteFile(TCustomElement& element, int row, TResultRec& result);
    void DeletePicture(TCustomElement& element, int row, TResultRec& result);
    void ClearFiles(TCustomElement& element);
    void ClearPictures(TCustomElement& element);
    void OpenFile(const TElementFile* file, TResultRec& result);
    void OpenPicture(const TElementPicture* picture, TResultRec& result);
    void SaveFileAs(const TElementFile* file, TResultRec& result);
    void SavePictureAs(const TElementPicture* picture, TResultRec& result);

    // Empties list, then one empty value (not modified, Null) per attribute
    // of the element type, in display order; an unknown type leaves it empty.
    // A new element and an element whose type changed start from these.
    void GetElemAttribTypeValues(qint32 elementTypeId, TElemAttribTypeValueList& list);

    void AddActivity(TCustomElement& element, TResultRec& result);
    void DeleteActivity(TCustomElement& element, int row, TResultRec& result);

    void GetFirstAttrValue(qint32 elementId, qint32 attrTypeId, TResultRec& result);
    // The text of one attribute of the first element of the type with that
    // name; "" when there is none.
    void GetAttrTextOfElementByName(qint32 elementTypeId, const QString& name, QVariant& value,
                                    qint32 attrTypeId);

    // Asks where a stored file goes (title, suggested name); empty when the
    // user cancels. The window layer installs a save dialog.
    std::function<QString(const QString& title, const QString& suggestedName)> AskSavePath;

    // A JPEG of the picture that fits into 100 x 75 pixels; empty when the
    // file is no readable picture.
    static QByteArray MakeThumbnail(const QString& path);

private:
    TManagerCustomElement() = default;
    void OpenAny(const TElementFile* file, bool isPicture, TResultRec& result);
    void SaveAnyAs(const TElementFile* file, bool isPicture, TResultRec& result);

    static TManagerCustomElement* s_instance;
    TServiceCustomElement m_service;
    qint32 m_lastSavedElementId = 0;
};
