/*
 * Fills element lists for the grid, combos and searchers, and brings in elements from an MS SQL
 * table or a text file. Both imports read their source completely first, then open the progress
 * window and let the service write the items while its callback steps that window. They leave the
 * grid list alone and set ReloadNeeded instead, so the next GetDataSourceElements call reads it
 * again. Outcomes travel in the caller's TResultRec, where IsOk decides whether the next step
 * runs.
 */
#include "cManagerElements.h"

#include "cItemSettings.h"
#include "cManagerSettings.h"
#include "frmProgress.h"
#include "uCodePage.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringDecoder>
#include <QUuid>

TManagerElements* TManagerElements::s_instance = nullptr;

TManagerElements* TManagerElements::GetInstance() {
    if (!s_instance)
        s_instance = new TManagerElements();
    return s_instance;
}

void TManagerElements::ReleaseInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// The grid source gets the address of m_elements, which is declared before it and so is built
// earlier and destroyed later. The default import source asks the settings anew at each import.
TManagerElements::TManagerElements() : m_dataSource(std::make_unique<TDataSourceElements>(&m_elements)) {
    MsSqlImportSource = [this] { return SettingsImportSource(); };
}

TDataSourceElements* TManagerElements::GetDataSourceElements() {
    if (ReloadNeeded) {
        TResultRec result;
        // The list is filled inside ResetWith because the grid source works on the same
        // m_elements. A failed load keeps ReloadNeeded set, so the next call tries again.
        m_dataSource->ResetWith([&] { m_service.LoadElementList(0, m_elements, false, result); });
        ReloadNeeded = !result.IsOk;
    }
    m_dataSource->SetModified(false);
    return m_dataSource.get();
}

void TManagerElements::LoadElementsOfType(qint32 elementTypeId, TElementList& list, TResultRec& result) {
    m_service.LoadElementList(elementTypeId, list, false, result);
}

void TManagerElements::GetActiveElementsOfType(qint32 elementTypeId, qint32 keepId, TElementList& list,
                                               TResultRec& result) {
    LoadElementsOfType(elementTypeId, list, result);
    // Runs from the end so that removeAt shifts only rows already checked. With keepId 7, an
    // inactive element 7 stays and an inactive 8 goes.
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        if (!list.at(i)->IsActive() && list.at(i)->Id() != keepId)
            list.removeAt(i);
}

TManagerElements::TMsSqlImportSource TManagerElements::SettingsImportSource() const {
    TMsSqlImportSource source;
    const TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
    if (!settings || !settings->ImportMsSqlIsActive() || settings->ImportMsSqlSrvName().trimmed().isEmpty() ||
        settings->ImportMsSqlDatabaseName().trimmed().isEmpty())
        return source;
    source.IsConfigured = true;
    source.TableName = settings->ImportMsSqlTableName();
    const QString server = settings->ImportMsSqlSrvName();
    const QString database = settings->ImportMsSqlDatabaseName();
    const QString user = settings->ImportMsSqlUser();
    const QString password = settings->ImportMsSqlPassword();
    const qint32 loginType = settings->ImportMsSqlLoginType();
    const bool odbc = settings->ImportMsSqlSrvVersion() == 11;
    // Captures copies of the values, so Open does not need the settings object once this method
    // has returned.
    source.Open = [=](QSqlDatabase& connection, QString& error) {
        // FreeTDS speaks to the server with an SQL login only.
        if (loginType == 0) {
            error = strtxtImportMsSqlWindowsLogin();
            return false;
        }
        THelpFunctions::SetupMsSqlConnection(connection, server, odbc, loginType, password, user, database);
        if (connection.open())
            return true;
        error = connection.lastError().text();
        return false;
    };
    return source;
}

bool TManagerElements::BeginProgress(int total) {
    TFormProgress* progress = TFormProgress::Shared();
    // The caller hands this answer to EndProgress, which deletes the window only if it was created
    // here.
    const bool created = !progress;
    if (created)
        progress = new TFormProgress(nullptr, QString(), total + 1, true, false, false);
    progress->SetMax(total + 1);
    progress->SetStep(50);
    progress->show();
    progress->repaint();
    // The callback holds a pointer to this manager until EndProgress takes it off, so each
    // BeginProgress needs its EndProgress.
    m_service.OnImportProgress = [this](const QString& text) { ShowImportProgress(text); };
    return created;
}

void TManagerElements::EndProgress(bool created) {
    m_service.OnImportProgress = {};
    if (created)
        delete TFormProgress::Shared();
}

void TManagerElements::ShowImportProgress(const QString& text) {
    if (TFormProgress* progress = TFormProgress::Shared()) {
        progress->StepIt(true, text);
        // Repainted at each block; the import holds its transaction, so no
        // other work may run in between.
        progress->repaint();
    }
}

void TManagerElements::ImportElementsFromMsSql(qint32 elementTypeId, int sourceKind, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    const TMsSqlImportSource source = MsSqlImportSource ? MsSqlImportSource() : TMsSqlImportSource();
    if (!source.IsConfigured || !source.Open) {
        result.IsOk = true;
        return;
    }
    TElementToImportList items;
    {
        const QString name =
            QStringLiteral("msSqlImport-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            // The inner block destroys this object before removeDatabase runs, because Qt requires
            // that the connection is no longer in use by then.
            QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
            QString error;
            if (!connection.isValid()) {
                result.Info = connection.lastError().text();
            } else if (!source.Open(connection, error)) {
                result.Info = error;
            } else {
                m_service.ReadMsSqlItems(sourceKind, items, result, connection, source.TableName);
                connection.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
    }
    // A failed read or an empty table ends here, before ImportElements could replace the existing
    // elements.
    if (!result.IsOk || items.isEmpty())
        return;
    const bool created = BeginProgress(int(items.size()));
    m_service.ImportElements(elementTypeId, sourceKind, result, items, source.TableName);
    EndProgress(created);
    if (result.IsOk)
        ReloadNeeded = true;
}

QString TManagerElements::DecodeImportText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The conversion to QString does the decoding, so hasError is asked only after it. One bad
    // sequence switches the whole text: byte E1 followed by a plain letter is no UTF-8, and
    // Windows-1250 reads it as á.
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return TCodePage::ToUnicode(bytes, QStringLiteral("windows-1250"));
}

QStringList TManagerElements::ReadImportFile(const QString& fileName, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    QFile file(fileName);
    if (!file.exists()) {
        result.IsOk = true;
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.Info = file.errorString();
        return {};
    }
    QString text = DecodeImportText(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Two lines that both end in a line break split into three parts, the last one empty; dropping
    // it leaves 2. An empty file splits into one empty part and so gives no lines. Other blank
    // lines stay and count.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    result.IsOk = true;
    return lines;
}

int TManagerElements::ImportElementsFromFile(qint32 elementTypeId, int layout, const QString& fileName,
                                             TResultRec& result) {
    const QStringList lines = ReadImportFile(fileName, result);
    // A missing file comes back as IsOk with no lines, so existence is asked again to stop before
    // the progress window opens. An existing empty file still goes to the service.
    if (!result.IsOk || !QFile::exists(fileName))
        return 0;
    const bool created = BeginProgress(int(lines.size()));
    const int count = m_service.ImportElementsFromLines(elementTypeId, layout, lines, result,
                                                        QFileInfo(fileName).fileName());
    EndProgress(created);
    if (result.IsOk && count > 0)
        ReloadNeeded = true;
    return count;
}
