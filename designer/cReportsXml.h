#pragma once

#include "cReportItem.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDomDocument>
#include <QList>
#include <QString>

// The designer's list file (reports.tkv beside the program) and the templates
// it lists: LANGUAGE (1 Polish, 2 English, 3 German), PROGRAM_NAME ("TKV"
// adds the user's own templates) and REPORTS, one child per listed template
// with its ID, NAME and FILE (relative to the listed-template folder).
//
// The file is only read, except for the language: a changed language is
// written back by Save() (and on destruction) into the text of LANGUAGE
// alone, so every other byte of the file stays as it was.
class TReportsXml {
    Q_DECLARE_TR_FUNCTIONS(TReportsXml)

public:
    static constexpr int LanguagePolish = 1;
    static constexpr int LanguageEnglish = 2;
    static constexpr int LanguageGerman = 3;

    // Listed templates default to <programFolder>printer, user templates to
    // <programFolder>printertpl/ (programFolder ends with a separator).
    TReportsXml(const QString& filePath, const QString& programFolder);
    ~TReportsXml();
    TReportsXml(const TReportsXml&) = delete;
    TReportsXml& operator=(const TReportsXml&) = delete;

    // Empty when the file was read; else why it could not be, in the
    // language of the texts at the time of the call.
    QString OpenError() const;
    const QString& FilePath() const { return FilePath_; }
    const QString& ListedFolder() const { return ListedFolder_; }
    const QString& UserFolder() const { return UserFolder_; }
    const QString& ProgramName() const { return ProgramName_; }

    // The templates folder the main program passes: when it names an existing
    // folder, the listed templates come from there and the user templates
    // from the common data folder; anything else keeps the defaults.
    void UseTemplatesFolder(const QString& folder);
    // <common data folder>Tarvik/TKV/printertpl/; the common data folder is
    // $RAPLICO_COMMON_DATA_DIR when set, else the generic data location.
    static QString CommonUserTemplatesFolder();

    // The listed templates sorted by ID, then (PROGRAM_NAME "TKV" only) the
    // user templates; read once.
    const QList<TReportItem>& GetReports();
    // The listed templates in ID order: a missing file, a missing ID, NAME or
    // FILE, or a FILE with child elements leaves the entry out.
    QList<TReportItem> GetReportList() const;
    // Every <name> of the folder that has both its template and <name>.tinf,
    // in name order, named by the first line of the .tinf.
    static QList<TReportItem> ScanTemplateFolder(const QString& folder);

    int Language() const { return Language_; }
    void SetLanguage(int language);
    // Writes a changed language into the file; false with Error set when the
    // file has no LANGUAGE text to replace or cannot be written.
    bool Save(QString* error = nullptr);

private:
    QString FilePath_;
    QString ListedFolder_;
    QString UserFolder_;
    QString ProgramName_;
    struct TOpenFailure {
        enum { None, Unreadable, Damaged } Kind = None;
        QString Reason;
        int Line = 0;
        int Column = 0;
    } OpenFailure;
    QDomDocument Document;
    QByteArray FileBytes;
    QList<TReportItem> Items;
    bool ItemsRead = false;
    int Language_ = LanguagePolish;
    int StoredLanguage = 0; // what the file holds; 0 when it holds no language
};
