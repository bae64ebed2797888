#pragma once

#include "frmMasterDataList.h"

#include <QPointer>

#include <functional>

class QAction;
class QToolBar;
class TGridView;

// The list of measurement series: add, delete, rename, open or close and
// save them, and preview the receipt of the focused series. Works on the
// series manager's list, emptied when the window closes.
class TFormSeries : public TFormMasterDataList {
    Q_OBJECT
public:
    // The open window or a new one in the workspace; nullptr without read
    // access to series.
    static TFormSeries* Open();
    static TFormSeries* GetInstance();
    ~TFormSeries() override;

    // Shows the receipt of a series from its first weighing; installed by
    // the receipts when they start.
    static std::function<void(qint32 idWeighing)>& PreviewSeriesReceipt();

    TGridView* Grid() const { return gridSeries; }

    QAction* actClose = nullptr;
    QAction* actSeriesRefresh = nullptr;
    QAction* actSeriesAdd = nullptr;
    QAction* actSeriesDel = nullptr;
    QAction* actSeriesSave = nullptr;
    QAction* actSeriesPrint = nullptr;

    void actSeriesRefreshExecute();
    void actSeriesAddExecute();
    void actSeriesDelExecute();
    bool actSeriesSaveExecute();
    void actSeriesPrintExecute();

    // Whether a cell of a row may be edited: not a built-in series, and the
    // user may change rows of its author.
    bool CanEditRow(int sourceRow) const;

protected:
    void RetranslateUi() override;

private:
    TFormSeries();
    void Rebind();

    static QPointer<TFormSeries> FInstance;
    QToolBar* FToolBar = nullptr;
    TGridView* gridSeries = nullptr;
};
