#pragma once

#include "uMessageTextIds.h"
#include "uResultRec.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <array>

class QTranslator;

// Holder of the named message texts. Every message the program itself shows
// is read through an accessor named like the text (strtxtNoSettingsFile() and
// so on, generated from translations/messages.tsv), which asks this holder for
// the text in the active interface language.
//
// Languages are numbered 1 Polski, 2 English, 3 Deutsch, 4 Español, 5 Romanian,
// 6 Lithuanian, 7 Dutch, 8 Slovenský, 9 Suomalainen. Polish is the designed
// language: it is active until the settings choose another one, and a text
// missing in the active language falls back to it.
//
// Window captions and labels are Qt Linguist texts; switching the language
// here also swaps the program's translator, so open windows get a
// QEvent::LanguageChange, and emits LanguageChanged for windows that show
// named texts.
class TFormResources : public QObject {
    Q_OBJECT

public:
    static constexpr int LanguageCount = 9;
    static constexpr int DefaultLanguageId = 1;
    static constexpr int EnglishLanguageId = 2;
    using TRow = std::array<QString, LanguageCount>;

    // Created on first use with the built-in catalogue and Polish active, so
    // a message can be shown before any settings exist.
    static TFormResources* GetInstance();
    static void ReleaseInstance();

    int ActiveLanguageId() const { return FActiveLanguageId; }

    // Makes languageId (1..9) the interface language. Any other value is
    // refused with an error and the active language stays as it was.
    TResultRec SetActiveLanguage(int languageId);

    // Refills every text for the active language.
    void UpdateStrings();

    QString Text(TMessageTextId id) const;
    // The text stored for one language, without fallback.
    QString StoredText(TMessageTextId id, int languageId) const;

    // Replaces the catalogue by tab-separated data (first column the name,
    // then one column per language, "\n" "\t" "\\" escaped). On any error the
    // current catalogue is kept and the result names the offending line.
    TResultRec LoadCatalogue(const QByteArray& data);
    // The catalogue compiled into the program.
    TResultRec LoadBuiltInCatalogue();

    // Two-letter code of a language ("pl", "en", ...); empty outside 1..9.
    static QString LanguageCode(int languageId);
    static QString TextName(TMessageTextId id);

signals:
    void LanguageChanged(int languageId);

private:
    TFormResources();
    ~TFormResources() override;

    void InstallWindowTranslator();

    static TFormResources* FInstance;
    QList<TRow> FRows;
    QList<QString> FTexts;
    int FActiveLanguageId = DefaultLanguageId;
    QTranslator* FTranslator = nullptr;
};

// Fills the "%s" and "%d" placeholders of a named text with args in order, as
// callers of the texts expect; "%%" gives "%". The arguments are inserted as
// they are, never read as placeholders themselves. A placeholder without an
// argument becomes empty, surplus arguments are ignored, and any other "%"
// sequence stays as written.
QString FormatMessageText(const QString& pattern, const QVariantList& args);
