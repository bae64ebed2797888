#pragma once

#include "cReportsXml.h"

#include <QMainWindow>
#include <QStringList>
#include <QTranslator>

#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class QPushButton;
class QTreeWidget;

// Raplico's window: the templates of the list file and the user's own ones,
// the language of the window, and opening a template.
//
// The command line is what the main program passes: the language switch
// ("-PL", "-EN", "-DE"; anything else keeps the list file's language), the
// report engine's translation folder (accepted, not needed) and the folder of
// the listed templates.
class TFormMainReportDesignerTKV : public QMainWindow {
    Q_OBJECT
public:
    static QString ListFileName() { return QStringLiteral("reports.tkv"); }
    // Whether the program opens its window at all: it needs its list file and
    // at least one argument; otherwise it ends without a window.
    static bool ShouldStart(const QString& programFolder, const QStringList& arguments);
    // The language of a switch, case aside; otherwise fallback.
    static int LanguageOfSwitch(const QString& languageSwitch, int fallback);

    // programFolder ends with a separator; arguments without the program.
    TFormMainReportDesignerTKV(const QString& programFolder, const QStringList& arguments,
                               QWidget* parent = nullptr);
    ~TFormMainReportDesignerTKV() override;

    int CurrentLanguage() const { return Language; }
    QAction* LanguageAction(int language) const;
    QTreeWidget* ReportList() const { return vstReports; }
    TReportsXml& Reports() { return *Xml; }

    // Opens the template in the preview; false with the reason in the status
    // bar when it cannot be loaded.
    bool OpenTemplate(const QString& path);

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildWindow();
    void ChooseLanguage(int language);
    void ApplyLanguage(int language);
    void RetranslateUi();
    void FillList();
    void EditSelectedReport();
    void EditCustomReport();

    std::unique_ptr<TReportsXml> Xml;
    QTranslator Translator;
    int Language = TReportsXml::LanguagePolish;
    QString StartError;

    QMenu* MenuApplication = nullptr;
    QMenu* MenuLanguage = nullptr;
    QAction* actClose = nullptr;
    QAction* actLangPL = nullptr;
    QAction* actLangEN = nullptr;
    QAction* actLangDE = nullptr;
    QTreeWidget* vstReports = nullptr;
    QPushButton* actReportEdit = nullptr;
    QPushButton* acCustomtReportEdit = nullptr;
};
