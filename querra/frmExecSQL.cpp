/*
 * Lets the user edit SQL, run it through the owned executor and see either rows or an error text.
 * The executor fills its own model; the grid reads that model through filterModel_, which filters
 * and sorts without touching the rows. Calls that refill the model go through Detached, and each
 * run, commit or rollback ends in ShowResult, which decides what is visible. File errors go to
 * ShowLog instead.
 */
#include "frmExecSQL.h"

#include "uQuerraHelper.h"

#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace Querra {

// The result grid: an empty result says so inside the grid.
class TResultGrid : public QTableView {
public:
    using QTableView::QTableView;
    void SetEmptyText(const QString& text) {
        emptyText_ = text;
        // An empty grid may be on screen already, and the new text appears only after a repaint.
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QTableView::paintEvent(event);
        // The model here is the filter proxy, so the text also appears when the filter hides every
        // row of a result that has some.
        if (model() && model()->rowCount() == 0) {
            // A table view paints its cells on the viewport, so the painter must be opened on that
            // and not on the widget itself.
            QPainter painter(viewport());
            painter.setPen(palette().color(QPalette::PlaceholderText));
            painter.drawText(viewport()->rect(), Qt::AlignCenter, emptyText_);
        }
    }

private:
    QString emptyText_;
};

namespace {
constexpr int kMaxColumnWidth = 200;
}

TFormExecSQL::TFormExecSQL(std::unique_ptr<TExecSqlManager> executor, int language, QWidget* parent)
    : QWidget(parent), executor_(std::move(executor)), language_(NormalLanguage(language)) {
    setObjectName(QStringLiteral("FormExecSQL"));
    executor_->SetLanguage(language_);

    reSql_ = new QPlainTextEdit(this);
    reSql_->setObjectName(QStringLiteral("reSql"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    reSql_->setFont(mono);

    auto* resultPanel = new QWidget(this);
    auto* resultLayout = new QVBoxLayout(resultPanel);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    lblSqlResult_ = new QLabel(resultPanel);
    lblSqlResult_->setObjectName(QStringLiteral("lblSqlResult"));
    QFont bold = lblSqlResult_->font();
    bold.setBold(true);
    lblSqlResult_->setFont(bold);
    filter_ = new QLineEdit(resultPanel);
    filter_->setObjectName(QStringLiteral("edtFilter"));
    filter_->setClearButtonEnabled(true);
    filterModel_ = new QSortFilterProxyModel(this);
    filterModel_->setSourceModel(executor_->GetDataSource());
    // Column -1 makes the filter match a row when any of its columns contains the text.
    filterModel_->setFilterKeyColumn(-1);
    filterModel_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    connect(filter_, &QLineEdit::textChanged, filterModel_, &QSortFilterProxyModel::setFilterFixedString);
    gridSqlResult_ = new TResultGrid(resultPanel);
    gridSqlResult_->setObjectName(QStringLiteral("gridSqlResult"));
    gridSqlResult_->setModel(filterModel_);
    gridSqlResult_->setSortingEnabled(true);
    gridSqlResult_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    reLog_ = new QPlainTextEdit(resultPanel);
    reLog_->setObjectName(QStringLiteral("reLog"));
    reLog_->setReadOnly(true);
    resultLayout->addWidget(lblSqlResult_);
    resultLayout->addWidget(filter_);
    resultLayout->addWidget(gridSqlResult_, 1);
    resultLayout->addWidget(reLog_, 1);

    cxSplitter1_ = new QSplitter(Qt::Vertical, this);
    cxSplitter1_->setObjectName(QStringLiteral("cxSplitter1"));
    cxSplitter1_->addWidget(reSql_);
    cxSplitter1_->addWidget(resultPanel);
    // Spare height is shared 1 to 2 between the editor and the result panel.
    cxSplitter1_->setStretchFactor(0, 1);
    cxSplitter1_->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxSplitter1_);

    lblSqlResult_->setText(Text(TQuerraText::lblSqlResult));
    lblSqlResult_->hide();
    reLog_->hide();
    // Fills the placeholder and the empty-grid text, so it has to come after the filter and the
    // grid are created.
    SetLanguage(language_);
}

TFormExecSQL::~TFormExecSQL() = default;

void TFormExecSQL::SetLanguage(int language) {
    language_ = NormalLanguage(language);
    executor_->SetLanguage(language_);
    filter_->setPlaceholderText(Text(TQuerraText::strtxtFiltering));
    gridSqlResult_->SetEmptyText(Text(TQuerraText::strtxtNoData));
}

// Runs call while the proxy has no source and attaches the executor's model again whether call
// succeeded or not. Without this, the view and filter would react to each appended row.
bool TFormExecSQL::Detached(const std::function<bool()>& call) {
    // Rows are copied in one by one; the grid and its filter see the result
    // once, when it is complete.
    filterModel_->setSourceModel(nullptr);
    const bool ok = call();
    filterModel_->setSourceModel(executor_->GetDataSource());
    return ok;
}

// Runs the selection or the whole editor as one statement. Text that trims to nothing is still
// handed to the executor, whose answer is shown like any other.
void TFormExecSQL::DoExecuteSql() {
    QTextCursor cursor = reSql_->textCursor();
    // A selection spanning lines comes with paragraph separators.
    const QString sql =
        (cursor.hasSelection() ? cursor.selectedText().replace(QChar::ParagraphSeparator, '\n')
                               : reSql_->toPlainText())
            .trimmed();
    QString error;
    const bool ok = Detached([&] { return executor_->ExecSql(sql, error); });
    ShowResult(ok, TResultKind::Sql, error);
}

void TFormExecSQL::DoExecuteScript() {
    QString error;
    // The whole editor is passed as lines, whatever is selected, so a line number in an error
    // counts from the top of the editor.
    const bool ok = executor_->ExecScript(reSql_->toPlainText().split('\n'), error);
    ShowResult(ok, TResultKind::Script, error);
}

void TFormExecSQL::DoExecuteSqlTableList() {
    QString sql;
    switch (executor_->DriverKind()) {
    case 0:
        sql = THelper::GetFirebirdFieldListSql();
        break;
    case 1:
        sql = THelper::GetMsSqlFieldListSql();
        break;
    default:
        // For another driver there is no field list query; the previous result stays on screen.
        return;
    }
    QString error;
    const bool ok = Detached([&] { return executor_->ExecSql(sql, error); });
    ShowResult(ok, TResultKind::Sql, error);
}

void TFormExecSQL::CommitTrans() {
    // No text is passed, so a failure, such as no open transaction, changes the caption and leaves
    // the log hidden. On success the grid shows the rows still held in the model.
    ShowResult(executor_->Commit(), TResultKind::Sql, {});
}

void TFormExecSQL::RollbackTrans() {
    ShowResult(executor_->Rollback(), TResultKind::Sql, {});
}

// The file dialogs run without an event loop of their own: the program may
// unload the library at any moment its own loop runs (its connection going
// away), and no code of the library may be on the stack then.
QFileDialog* TFormExecSQL::FileDialog(TQuerraText title) {
    auto* dialog = new QFileDialog(this, Text(title), {}, Text(TQuerraText::FileFilter));
    // Each request creates a new dialog, which deletes itself on closing; otherwise they would
    // pile up as children of the tab.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setDefaultSuffix(QStringLiteral("sql"));
    return dialog;
}

void TFormExecSQL::LoadFromFile() {
    QFileDialog* dialog = FileDialog(TQuerraText::OpenDialogTitle);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // With the tab as context object, the connection ends when the tab is destroyed, so the
    // captured pointer is not used after that.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        if (QFile::exists(path))
            LoadFile(path);
    });
    dialog->open();
}

void TFormExecSQL::SaveToFile() {
    QFileDialog* dialog = FileDialog(TQuerraText::SaveDialogTitle);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) { SaveFile(path); });
    dialog->open();
}

bool TFormExecSQL::LoadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowLog(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    // Replaces the whole editor content and, as setPlainText does, clears its undo history.
    reSql_->setPlainText(QString::fromUtf8(file.readAll()));
    return true;
}

bool TFormExecSQL::SaveFile(const QString& path) {
    // Written beside the target and swapped in whole: a failed save leaves
    // the old file as it was.
    QSaveFile file(path);
    // The steps stop at the first failure; without a successful commit, QSaveFile discards what it
    // wrote.
    if (!file.open(QIODevice::WriteOnly) || file.write(reSql_->toPlainText().toUtf8()) < 0 ||
        !file.commit()) {
        ShowLog(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

// Shows only a text in the result panel. The rows stay in the model, hidden until the next
// ShowResult.
void TFormExecSQL::ShowLog(const QString& text) {
    lblSqlResult_->hide();
    gridSqlResult_->hide();
    filter_->hide();
    reLog_->setPlainText(text);
    reLog_->show();
}

// Chooses what the result panel shows: the grid with its filter after a successful statement, the
// log after a failure that has a text, and neither after a successful script. The caption is shown
// in each case.
void TFormExecSQL::ShowResult(bool success, TResultKind kind, const QString& text) {
    const bool gridVisible = success && kind == TResultKind::Sql;
    const bool logVisible = !success && !text.isEmpty();
    // Emptying the box also resets the proxy's filter, so an old filter cannot hide new rows and
    // the column widths below are measured on the unfiltered result.
    filter_->clear();
    gridSqlResult_->setVisible(gridVisible);
    filter_->setVisible(gridVisible);
    reLog_->setVisible(logVisible);
    reLog_->setPlainText(logVisible ? text : QString());
    if (gridVisible) {
        gridSqlResult_->scrollToTop();
        gridSqlResult_->resizeColumnsToContents();
        // Columns fitted to their contents are capped: one that needs 350 pixels gets 200, one
        // that needs 80 keeps 80. The user can still widen them.
        QHeaderView* header = gridSqlResult_->horizontalHeader();
        for (int column = 0; column < header->count(); ++column)
            if (header->sectionSize(column) > kMaxColumnWidth)
                header->resizeSection(column, kMaxColumnWidth);
    }
    const bool sql = kind == TResultKind::Sql;
    const TQuerraText caption =
        success ? (sql ? TQuerraText::strtxtFormExecSql_001 : TQuerraText::strtxtFormExecSql_006)
                : (sql ? TQuerraText::strtxtFormExecSql_002 : TQuerraText::strtxtFormExecSql_007);
    lblSqlResult_->setText(Text(caption));
    lblSqlResult_->setStyleSheet(success ? QStringLiteral("color: green;") : QStringLiteral("color: red;"));
    lblSqlResult_->show();
}

} // namespace Querra
