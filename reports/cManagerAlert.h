#pragma once

#include "cDataSourceAlert.h"
#include "cItemAlert.h"
#include "cServiceAlert.h"
#include "uEmailHelper.h"
#include "uResultRec.h"

#include <QDateTime>

#include <functional>
#include <memory>

class TItemSettings;

// One kind of alert rule: the rules loaded from the database (on first use
// and after a reload mark) and the alert window's edit copy with its grid
// source.
template <typename T, typename TSource> class TAlertRuleSet {
public:
    using TList = QList<std::shared_ptr<T>>;
    using TLoad = std::function<bool(TList&)>;
    using TSave = std::function<void(const TList&, TResultRec&)>;

    TAlertRuleSet(TLoad load, TSave save)
        : FLoad(std::move(load)), FSave(std::move(save)), FSource(std::make_unique<TSource>(FEdit)) {}

    const TList& Loaded() {
        if (FReload) {
            FLoad(FLoaded);
            FReload = false;
        }
        return FLoaded;
    }
    void MarkForReload() { FReload = true; }
    // The edit copy refilled from the loaded rules.
    TSource* DataSource();
    TResultRec Add();
    TResultRec Delete(int index, const std::function<bool(qint32 idAuthor)>& canModify);
    bool IsModified() const { return FSource->IsModified(); }
    TResultRec Save();
    void ClearEdit();

private:
    TLoad FLoad;
    TSave FSave;
    bool FReload = true;
    TList FLoaded;
    TList FEdit;
    std::unique_ptr<TSource> FSource;
};

// The alert rules of the program: the no-weighing rules the scale windows
// check every 45 s and the watched indicator error texts, their edit copies
// for the alert window, the due check and the two alert e-mails.
class TManagerAlert {
public:
    static TManagerAlert* GetInstance();
    static void FreeInstance();

    TServiceAlert& Service() { return FService; }

    const TAlertNoWgtList& GetNoWgtAlerts() { return FNoWgt.Loaded(); }
    const TAlertXhErrorList& GetXhErrors() { return FXhErrors.Loaded(); }
    void MarkNoWgtForReload() { FNoWgt.MarkForReload(); }
    void MarkXhErrorsForReload() { FXhErrors.MarkForReload(); }
    TDataSourceAlertNoWgt* GetNoWgtDataSource() { return FNoWgt.DataSource(); }
    TDataSourceAlertXhErrors* GetXhErrorsDataSource() { return FXhErrors.DataSource(); }
    // Value: the new row.
    TResultRec AddNoWgtAlert() { return FNoWgt.Add(); }
    TResultRec AddXhError() { return FXhErrors.Add(); }
    // canModify: the alerts right with the row's author; the current user's
    // unless given.
    TResultRec DeleteNoWgtAlert(int index, const std::function<bool(qint32)>& canModify = {});
    TResultRec DeleteXhError(int index, const std::function<bool(qint32)>& canModify = {});
    bool IsNoWgtModified() const { return FNoWgt.IsModified(); }
    bool IsXhErrorsModified() const { return FXhErrors.IsModified(); }
    TResultRec SaveNoWgtAlerts() { return FNoWgt.Save(); }
    TResultRec SaveXhErrors() { return FXhErrors.Save(); }
    void ClearNoWgtEdit() { FNoWgt.ClearEdit(); }
    void ClearXhErrorsEdit() { FXhErrors.ClearEdit(); }

    // Active rules of the scale (or of every scale) with an interval.
    int CountNoWgtAlerts(qint32 idScale);
    // The rules due at now for a scale whose last weighing was then (an
    // invalid time: never weighed), in load order.
    TAlertNoWgtList GetDueNoWgtAlerts(qint32 idScale, const QDateTime& lastWeighing, const QDateTime& now);
    // Active rules of the scale (or of every scale) whose trimmed text is
    // longer than two characters, in load order.
    TAlertXhErrorList GetXhErrorsForScale(qint32 idScale);

    // The two alert settings (database key ALERT_NO_WGT_ACTIVE) into the
    // settings and their edit copy; false without a database.
    static bool LoadAlertSettings();
    // Stores them and takes them into both; false when not stored.
    static bool SaveAlertSettings(bool active, const QString& receiver);
    // Both alerts are switched on and the e-mail is set up.
    static bool AlertMailsReady(const TItemSettings& settings);
    // The first rule whose trimmed text is in the error text (case ignored);
    // remainder: the text without that first occurrence, trimmed.
    static std::shared_ptr<TAlertXhError> MatchXhError(const TAlertXhErrorList& rules,
                                                       const QString& errorText, QString& remainder);
    static TEmailMessage NoWgtMail(const QString& recipients, const QString& scaleName);
    static TEmailMessage XhErrorMail(const QString& recipients, const QString& scaleName,
                                     const QString& errorText, const QString& remainder,
                                     const QDateTime& now);

private:
    TManagerAlert();

    static TManagerAlert* FInstance;
    TServiceAlert FService;
    TAlertRuleSet<TAlertNoWgt, TDataSourceAlertNoWgt> FNoWgt;
    TAlertRuleSet<TAlertXhError, TDataSourceAlertXhErrors> FXhErrors;
};
