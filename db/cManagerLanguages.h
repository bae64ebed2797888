#pragma once

#include <QList>
#include <QString>

class TItemDBBase;

// The interface languages the settings offer (IDs 1 to 9 in the order of the
// message-text catalogue) and the default language of a workstation whose
// settings name none. The default comes from db_lang.tkv in the database
// folder: its first line holds a two-letter code (PL, EN, DE, ES, RO, LT, NL,
// SK, FI; blanks and case ignored); anything else, or no file, means English.
// Read once when the manager is created; a changed file counts at the next start.
class TManagerLanguages {
public:
    static constexpr qint32 FallbackLanguageId = 2;

    static TManagerLanguages* GetInstance();
    static void ReleaseInstance();

    // Owned by the manager; ID and name are the only fields used.
    const QList<TItemDBBase*>& Languages() const { return FLanguages; }
    qint32 DefaultLanguageId() const { return FDefaultLanguageId; }

    // 1..9 for a known two-letter code (any case, blanks around ignored),
    // else 0.
    static qint32 LanguageIdFromCode(const QString& code);
    static QString DbLangFileName();

private:
    TManagerLanguages();
    ~TManagerLanguages();
    TManagerLanguages(const TManagerLanguages&) = delete;
    TManagerLanguages& operator=(const TManagerLanguages&) = delete;

    static TManagerLanguages* FInstance;
    QList<TItemDBBase*> FLanguages;
    qint32 FDefaultLanguageId = FallbackLanguageId;
};
