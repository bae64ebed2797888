#pragma once

#include "frmAncestorForMDIChild.h"
#include "uListSource.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>

class QAction;
class QDateTimeEdit;
class QToolBar;
class TGridView;

// The event log rows the window shows, read whole off the window thread so
// the filter row and the sorting work on every row.
class TDataSourceWeighingLog : public TListSource {
    Q_OBJECT
public:
    enum TColumn { colId, colDate, colScale, colWgtNbr, colType, colStatus, colInfo, colInfoDetails };

    explicit TDataSourceWeighingLog(QObject* parent = nullptr);

    // Names shown in the scale column (scale ID -> name).
    void SetScaleNames(QHash<qint32, QString> names);

protected:
    QVariant Value(int row, int column) const override;

private:
    QHash<qint32, QString> FScaleNames;
};

// The "Events list" window: reads the weighing event log of a period (every
// message type, every scale). It only reads. One window at a time: Open
// brings back the open one with its dates as they are.
class TFormWeightingLogList : public TFormAncestorForMDIChild {
    Q_OBJECT
public:
    // The open window, or a new one; not shown.
    static TFormWeightingLogList* GetInstance();
    static TFormWeightingLogList* Instance() { return FInstance; }
    // GetInstance, shown in the workspace.
    static TFormWeightingLogList* Open();
    ~TFormWeightingLogList() override;

    void RefreshIfClass(const QString& className) override;

    void actElemRefreshExecute();
    void actCloseExecute();

    // Whether the rows of the last refresh are still coming.
    bool IsListLoading() const;
    TGridView* Grid() const { return gridLogs; }
    TDataSourceWeighingLog* Source() const { return FSource; }
    QDateTimeEdit* beiDateStart = nullptr;
    QDateTimeEdit* beiDateStop = nullptr;
    QAction* actElemRefresh = nullptr;
    QAction* actClose = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    explicit TFormWeightingLogList(QWidget* parent = nullptr);
    void RetranslateUi();
    void ReloadScaleNames();

    static QPointer<TFormWeightingLogList> FInstance;
    QToolBar* FToolBar = nullptr;
    TGridView* gridLogs = nullptr;
    TDataSourceWeighingLog* FSource = nullptr;
};
