#pragma once

#include "cItemCustomElement.h"
#include "uResultRec.h"

#include <QList>

class QSqlQuery;
class TConnectionFb;

// Database access of one element: load it with its values, files and
// pictures, store every modified part of it in one transaction, find
// elements of a type by name, read one stored value, and copy a stored file
// or picture to disk. Keeps no state; runs on the shared connection.
class TServiceCustomElement {
public:
    // connection: the shared one unless given.
    explicit TServiceCustomElement(TConnectionFb* connection = nullptr);

    // A missing or deleted ID ends with ID 0, no values and IsOk false.
    void LoadElement(TCustomElement& element, TResultRec& result);
    // Stores the modified parts in one transaction (the caller's when one
    // runs). On any failure everything is rolled back and the element and its
    // parts get back the IDs and modified flags they had, so a second save
    // stores them again.
    void StoreElement(TCustomElement& element, TResultRec& result);
    void SelectIdsByName(qint32 elementTypeId, const QString& name, TResultRec& result, QList<qint32>& ids);
    // The stored value of one attribute into ValueVar (files and pictures:
    // true); Null when the element has no such value.
    void LoadFirstAttrValue(qint32 elementId, qint32 attrTypeId, TResultRec& result);
    // Copies a stored file or picture to path. With useStoredName the file
    // goes into the folder of path under the stored name reduced to a plain
    // file name, so a stored name can never lead outside that folder.
    // An unknown ID leaves an existing file at path untouched.
    void DownloadFile(qint32 fileId, QString& path, TResultRec& result, bool isPicture, bool useStoredName);
    // Downloads into a folder of its own below the program's temporary folder
    // and opens the copy with the desktop's handler.
    void OpenStoredFile(qint32 fileId, bool isPicture, TResultRec& result);

    // How a value of a data-type code is read from a value row (ELEM_ATTR_VALUE_SELECT_FOR_ELEM
    // columns); Null columns stay Null.
    static void ReadValue(const QSqlQuery& query, TElemAttribTypeValue& value);

    // Opening a file through the desktop; tests replace it.
    std::function<bool(const QString& path)> ShellOpen;

private:
    TConnectionFb* Db() const;
    bool IsConnected() const;
    void WriteHeader(TCustomElement& element, TResultRec& row, bool& stopAfterHeader);
    void WriteValue(const TCustomElement& element, TElemAttribTypeValue& value, TResultRec& row);
    void WriteFile(const TCustomElement& element, TElementFile& file, TResultRec& row);
    void WritePicture(const TCustomElement& element, TElementPicture& picture, TResultRec& row);

    TConnectionFb* m_connection;
};
