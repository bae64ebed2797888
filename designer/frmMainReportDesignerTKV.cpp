/*
 * Shows the designer's main window: a list of report templates, a language menu and a preview for
 * the template that is opened. The constructor builds the widgets without texts, lets the third
 * argument choose the template folders, applies the language and then fills the list. That order
 * is needed because the texts go into existing widgets and the list is read only once, from the
 * folders set by then. A double click and both buttons lead to OpenTemplate(), which loads the
 * file, gives the run placeholder data and opens a preview, or puts the reason for a failure in
 * the status bar.
 */
#include "frmMainReportDesignerTKV.h"

#include "frmReportPreview.h"
#include "uReportDataset.h"
#include "uReportRun.h"
#include "uReportTemplateXml.h"
#include "uResultRec.h"

#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The values are the column indexes of the tree, so their order must match the header labels and
// the texts of each row.
enum TColumn { ColumnId, ColumnName, ColumnFile };

// A number that is no known language gives the Polish file. LanguageAction() falls back the same
// way, so the checked menu entry and the loaded texts agree.
QString TranslationFile(int language) {
    switch (language) {
    case TReportsXml::LanguageEnglish:
        return QStringLiteral(":/raplico_i18n/raplico_en.qm");
    case TReportsXml::LanguageGerman:
        return QStringLiteral(":/raplico_i18n/raplico_de.qm");
    default:
        return QStringLiteral(":/raplico_i18n/raplico_pl.qm");
    }
}

} // namespace

// The folder and the file name are joined as they are, so without the closing separator the list
// file would not be found.
bool TFormMainReportDesignerTKV::ShouldStart(const QString& programFolder, const QStringList& arguments) {
    return !arguments.isEmpty() && QFileInfo(programFolder + ListFileName()).isFile();
}

// Blanks around the switch are ignored: " -en " gives English, while an empty text gives the
// fallback.
int TFormMainReportDesignerTKV::LanguageOfSwitch(const QString& languageSwitch, int fallback) {
    const QString upper = languageSwitch.trimmed().toUpper();
    if (upper == QLatin1String("-PL"))
        return TReportsXml::LanguagePolish;
    if (upper == QLatin1String("-EN"))
        return TReportsXml::LanguageEnglish;
    if (upper == QLatin1String("-DE"))
        return TReportsXml::LanguageGerman;
    return fallback;
}

TFormMainReportDesignerTKV::TFormMainReportDesignerTKV(const QString& programFolder,
                                                       const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), Xml(std::make_unique<TReportsXml>(programFolder + ListFileName(), programFolder)) {
    BuildWindow();
    // The folder is the third argument, at index 2. It must be set before FillList(), because
    // GetReports() reads the templates once and keeps them.
    if (arguments.size() >= 3)
        Xml->UseTemplatesFolder(arguments.at(2));
    // value(0) yields an empty text when there are no arguments, which keeps the list file's
    // language. A language from the switch is not passed to SetLanguage(), so it holds for this
    // window and is not stored.
    ApplyLanguage(LanguageOfSwitch(arguments.value(0), Xml->Language()));
    FillList();
}

TFormMainReportDesignerTKV::~TFormMainReportDesignerTKV() {
    // The application holds a plain pointer to an installed translator, so the member is taken out
    // before it is destroyed.
    QCoreApplication::removeTranslator(&Translator);
}

void TFormMainReportDesignerTKV::BuildWindow() {
    setWindowTitle(QStringLiteral("Raplico"));
    setMinimumSize(400, 300);
    resize(640, 420);

    // Menus, actions and buttons start with empty texts; RetranslateUi() fills them in for each
    // language.
    MenuApplication = menuBar()->addMenu(QString());
    actClose = MenuApplication->addAction(QString(), this, &QWidget::close);
    actClose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

    MenuLanguage = menuBar()->addMenu(QString());
    // An action group is exclusive by default, so checking one language in ApplyLanguage()
    // unchecks the previous one.
    auto* languages = new QActionGroup(this);
    const auto addLanguage = [&](const QString& name, int language) {
        // The language is captured by value because the action lives on after this function has
        // returned.
        QAction* action = MenuLanguage->addAction(name, this, [this, language] { ChooseLanguage(language); });
        action->setCheckable(true);
        languages->addAction(action);
        return action;
    };
    // Each language is named in its own words, whatever the window's language.
    actLangPL = addLanguage(QStringLiteral("Polski"), TReportsXml::LanguagePolish);
    actLangEN = addLanguage(QStringLiteral("English"), TReportsXml::LanguageEnglish);
    actLangDE = addLanguage(QStringLiteral("Deutsch"), TReportsXml::LanguageGerman);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    vstReports = new QTreeWidget(central);
    vstReports->setColumnCount(3);
    vstReports->setRootIsDecorated(false);
    vstReports->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstReports->setSelectionMode(QAbstractItemView::SingleSelection);
    vstReports->setAlternatingRowColors(true);
    vstReports->header()->setStretchLastSection(true);
    QFont listFont = vstReports->font();
    listFont.setPointSize(10);
    vstReports->setFont(listFont);
    connect(vstReports, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelectedReport(); });
    layout->addWidget(vstReports);

    auto* buttons = new QHBoxLayout();
    actReportEdit = new QPushButton(central);
    acCustomtReportEdit = new QPushButton(central);
    connect(actReportEdit, &QPushButton::clicked, this, [this] { EditSelectedReport(); });
    connect(acCustomtReportEdit, &QPushButton::clicked, this, [this] { EditCustomReport(); });
    buttons->addWidget(actReportEdit);
    buttons->addWidget(acCustomtReportEdit);
    buttons->addStretch();
    layout->addLayout(buttons);
    setCentralWidget(central);
    statusBar();

    // Without a screen the window keeps its default place. On a free area of 1920 x 1040 at the
    // origin the centres are (959, 519) and (319, 209), so the window moves to (640, 310).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QAction* TFormMainReportDesignerTKV::LanguageAction(int language) const {
    switch (language) {
    case TReportsXml::LanguageEnglish:
        return actLangEN;
    case TReportsXml::LanguageGerman:
        return actLangDE;
    default:
        return actLangPL;
    }
}

// A choice from the menu, unlike the command line switch, is also handed to the list file object,
// which writes it back on Save() or destruction.
void TFormMainReportDesignerTKV::ChooseLanguage(int language) {
    Xml->SetLanguage(language);
    ApplyLanguage(language);
}

void TFormMainReportDesignerTKV::ApplyLanguage(int language) {
    Language = language;
    LanguageAction(language)->setChecked(true);
    // The translator is taken out before load() replaces its contents, and put back only if
    // loading worked; otherwise the texts of the source code show.
    QCoreApplication::removeTranslator(&Translator);
    if (Translator.load(TranslationFile(language)))
        QCoreApplication::installTranslator(&Translator);
    // Installing a translator also triggers a LanguageChange event, but this direct call sets the
    // texts even when nothing was installed.
    RetranslateUi();
}

void TFormMainReportDesignerTKV::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QMainWindow::changeEvent(event);
}

// Only sets texts on existing widgets, so it can run repeatedly, but not before BuildWindow(). The
// rows of the list stay as they are, since their names come from the templates.
void TFormMainReportDesignerTKV::RetranslateUi() {
    MenuApplication->setTitle(tr("Application"));
    actClose->setText(tr("Close program"));
    MenuLanguage->setTitle(tr("Select language"));
    vstReports->setHeaderLabels({QStringLiteral("ID"), tr("Report"), tr("Filename")});
    vstReports->headerItem()->setTextAlignment(ColumnId, Qt::AlignCenter);
    actReportEdit->setText(tr("Edit selected report"));
    acCustomtReportEdit->setText(tr("Edit custom report"));
    // A list file that cannot be read still opens the window, saying why.
    if (!Xml->OpenError().isEmpty())
        statusBar()->showMessage(Xml->OpenError());
}

void TFormMainReportDesignerTKV::FillList() {
    vstReports->clear();
    const QIcon listed = style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon own = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    for (const TReportItem& report : Xml->GetReports()) {
        // Passing the tree as parent both appends the row and makes the tree its owner.
        auto* row = new QTreeWidgetItem(vstReports, {report.Id, report.Name, report.GetFileNameOnly()});
        row->setIcon(ColumnId, report.IsUserTemplate() ? own : listed);
        row->setTextAlignment(ColumnId, Qt::AlignCenter);
        row->setToolTip(ColumnFile, report.FileName);
        // The column shows only the bare file name, so the full one is kept here for
        // EditSelectedReport().
        row->setData(ColumnId, Qt::UserRole, report.FileName);
    }
    // The last column is left out because it stretches over the remaining width.
    for (int column = 0; column < vstReports->columnCount() - 1; ++column)
        vstReports->resizeColumnToContents(column);
    // Selecting the first row gives the edit button something to open from the start.
    if (vstReports->topLevelItemCount() > 0)
        vstReports->setCurrentItem(vstReports->topLevelItem(0));
}

void TFormMainReportDesignerTKV::EditSelectedReport() {
    const QTreeWidgetItem* row = vstReports->currentItem();
    if (row)
        OpenTemplate(row->data(ColumnId, Qt::UserRole).toString());
}

void TFormMainReportDesignerTKV::EditCustomReport() {
    // A cancelled dialog returns an empty path, and then nothing is opened.
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Select report file..."), Xml->ListedFolder(),
        tr("Report templates (*%1)").arg(QLatin1String(TReportTemplateXml::FileSuffix)));
    if (!path.isEmpty())
        OpenTemplate(path);
}

bool TFormMainReportDesignerTKV::OpenTemplate(const QString& path) {
    TReportTemplate report;
    const TResultRec loaded = TReportTemplateXml::Load(path, report);
    if (!loaded.IsOk) {
        statusBar()->showMessage(loaded.Info);
        return false;
    }
    statusBar()->clearMessage();
    // Each call makes its own preview, which frees itself when closed, or with this window if that
    // goes first.
    auto* preview = new TFormReportPreview(this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(QFileInfo(path).fileName());
    // Without data, every name the template asks for shows as itself and
    // each data band prints once, empty (a sum over it is 0), so the layout of
    // each object can be seen.
    const auto placeholder = [](const QString& name, QVariant& value) {
        // A value named Weight is shown as [Weight].
        value = QStringLiteral("[%1]").arg(name);
        return true;
    };
    auto rows =
        std::make_shared<TReportUserDataset>(1, QStringList(), [](int, const QString&, QVariant& value) {
            value = QString();
            return true;
        });
    // The names are collected before the template is moved into the run, because report must not
    // be read after that. A name may occur twice; it is then just given the same rows again.
    QStringList datasets = report.DataSets;
    for (const TReportBand& band : report.Bands)
        if (!band.DataSet.isEmpty())
            datasets << band.DataSet;
    auto run = std::make_shared<TReportRun>(std::move(report));
    run->SetValueCallback(placeholder);
    // The run gets a plain pointer here, so the rows must live as long as it uses them; the shared
    // pointer goes to LayOut() together with the run.
    for (const QString& dataset : datasets)
        run->SetDataset(dataset, rows.get());
    preview->LayOut(run, rows);
    preview->show();
    return true;
}
