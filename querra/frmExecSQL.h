#pragma once

#include "cExecSqlManager.h"

#include <QWidget>

#include <functional>
#include <memory>

class QFileDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSortFilterProxyModel;
class QSplitter;
class QTableView;

namespace Querra {

class TResultGrid;

// One SQL tab: the editor, the result grid, the result line and the error
// log, working through the executor it owns.
class TFormExecSQL : public QWidget {
    Q_OBJECT
public:
    TFormExecSQL(std::unique_ptr<TExecSqlManager> executor, int language, QWidget* parent);
    ~TFormExecSQL() override;

    // The selection when there is one, else the whole editor, trimmed.
    void DoExecuteSql();
    void DoExecuteScript();
    void DoExecuteSqlTableList();
    void CommitTrans();
    void RollbackTrans();
    // Ask for a file (the dialog returns at once), then load or save it.
    void LoadFromFile();
    void SaveToFile();
    // The same without asking; false (the reason in the log) when the file
    // cannot be read or written.
    bool LoadFile(const QString& path);
    bool SaveFile(const QString& path);

    void SetLanguage(int language);
    TExecSqlManager& Executor() { return *executor_; }

private:
    enum class TResultKind { Sql, Script };
    QFileDialog* FileDialog(TQuerraText title);
    bool Detached(const std::function<bool()>& call);
    void ShowResult(bool success, TResultKind kind, const QString& text);
    void ShowLog(const QString& text);
    QString Text(TQuerraText id) const { return TFormResources::Text(id, language_); }

    std::unique_ptr<TExecSqlManager> executor_;
    int language_;
    QPlainTextEdit* reSql_;
    QSplitter* cxSplitter1_;
    QLabel* lblSqlResult_;
    QLineEdit* filter_;
    QSortFilterProxyModel* filterModel_;
    TResultGrid* gridSqlResult_;
    QPlainTextEdit* reLog_;
};

} // namespace Querra
