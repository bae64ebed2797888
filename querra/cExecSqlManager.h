#pragma once

#include "uFbClient.h"
#include "uQuerraTexts.h"
#include "uScriptSplitter.h"

#include <QStandardItemModel>
#include <QString>
#include <QStringList>

namespace Querra {

// What an SQL tab runs its statements and scripts through. Every failure
// comes back as false with a text in error; nothing is thrown.
class TExecSqlManager {
public:
    virtual ~TExecSqlManager() = default;

    // The rows of the last statement that returned any; the grid shows it.
    virtual QAbstractItemModel* GetDataSource() = 0;
    virtual QString GetLastError() const = 0;
    virtual bool ExecSql(const QString& sql, QString& error) = 0;
    virtual bool ExecScript(const QStringList& lines, QString& error) = 0;
    // Ends the transaction a statement left open; false when none was.
    virtual bool Commit() = 0;
    virtual bool Rollback() = 0;
    // 0 Firebird, 1 MS SQL, -1 other.
    virtual int DriverKind() const = 0;

    // Language of the texts the executor writes into error.
    void SetLanguage(int language) { language_ = NormalLanguage(language); }
    int Language() const { return language_; }

private:
    int language_ = LanguageEnglish;
};

// What both executors share: a Firebird attachment someone else opened, a
// transaction of the executor's own for single statements, the copied rows
// and the last error text.
class TExecFbSqlManager : public TExecSqlManager {
public:
    explicit TExecFbSqlManager(isc_db_handle database);
    // The own transaction is rolled back when still open.
    ~TExecFbSqlManager() override = default;

    QAbstractItemModel* GetDataSource() override { return &model_; }
    QString GetLastError() const override { return lastError_; }
    bool Commit() override;
    bool Rollback() override;

protected:
    virtual bool IsConnected() const;
    // Clears the last error and error; false with the "not connected" text
    // when there is no attachment to work on.
    bool BeginCall(QString& error);
    // Rolls back what the previous statement left open, empties the grid and
    // starts the own transaction.
    bool BeginStatement(QString& error);
    // Whether a statement's rows reach the grid: as the server says it
    // returns rows, or always, or never.
    enum class TRows { AsServerSays, Open, Execute };
    // Runs one statement in the own transaction.
    bool RunStatement(const QString& sql, TRows rows, QString& error);
    // Runs the statements in transaction; a commit or rollback statement
    // ends it and starts the next. Stops at the first failure: error is the
    // database's message, failedLine that statement's line.
    bool RunStatements(TFbTransaction& transaction, const QList<TScriptStatement>& statements, QString& error,
                       int& failedLine);
    // "<message>\n\rScript line: <n>".
    static QString ScriptLineError(const QString& message, int line);
    QString Text(TQuerraText id) const { return TFormResources::Text(id, Language()); }

    isc_db_handle database_;
    TFbTransaction transaction_;
    QStandardItemModel model_;
    QString lastError_;
};

} // namespace Querra
