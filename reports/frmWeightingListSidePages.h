#pragma once

#include "cItemWeighting.h"
#include "cItemWeightingAttribTypeValue.h"
#include "cManagerVSTDetail.h"

#include <QAbstractItemModel>
#include <QTimer>
#include <QWidget>

#include <functional>

class QAction;
class QToolBar;
class QTreeView;
class TFormWeightingList;

// Caption/value rows as a two-column tree: captions of group rows bold,
// values bold where the row says so, and long values of child rows shown
// over several lines.
class TWeightVSTDetailModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int MultiLineRole = Qt::UserRole + 1;

    explicit TWeightVSTDetailModel(QObject* parent = nullptr);

    // Takes the rows over.
    void SetRows(TWeightVSTDetailRows rows);
    const TWeightVSTDetailRows& Rows() const { return FRows; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const TItemWeightVSTDetail* RowOf(const QModelIndex& index) const;

    TWeightVSTDetailRows FRows;
};

// The "Details" side page: everything known about the focused weighing.
// The focused row is read at once, the database 300 ms after the last
// move, so running through the list loads one weighing, not every row.
class TWeightingListDetailsPage : public QWidget {
    Q_OBJECT
public:
    explicit TWeightingListDetailsPage(TFormWeightingList& form, QWidget* parent = nullptr);

    // The focused row changed (its columns are taken now, the rest later).
    void FocusedRowChanged();
    // The one-shot timer ran out: attribute values and channel packs of the
    // weighing are read and the tree is rebuilt.
    void LoadDetails();
    // How many loads ran (each reads the database once).
    int LoadCount() const { return FLoadCount; }
    const TWeightingVSTDetail& Detail() const { return FDetail; }
    TWeightVSTDetailModel* Model() const { return FModel; }

    QTreeView* vstDetails = nullptr;
    QTimer TimerDetailLayout;

protected:
    void changeEvent(QEvent* event) override;

private:
    TFormWeightingList& FForm;
    TWeightVSTDetailModel* FModel = nullptr;
    TWeightingVSTDetail FDetail;
    bool FHasDetail = false;
    TWeightingAttribTypeValueList FAttributeValues;
    TPackChannelsList FChannelPacks;
    int FLoadCount = 0;
};

// The "Statistics" side page: counts, sums, tolerance classes and extremes
// of the weighings that pass the grid's filter, in the display unit. Built
// only while the page is the one shown; showing it builds it again.
class TWeightingListStatisticsPage : public QWidget {
    Q_OBJECT
public:
    // The report manager's two previews; unset leaves their actions hidden.
    struct TPreviews {
        // Statistics rows alone (portrait).
        std::function<void(TFormWeightingList&, const TWeightVSTDetailRows&)> Statistics;
        // The grid with the statistics rows (landscape).
        std::function<void(TFormWeightingList&, const TWeightVSTDetailRows&)> GridWithStatistics;
    };
    static TPreviews& Previews();

    explicit TWeightingListStatisticsPage(TFormWeightingList& form, QWidget* parent = nullptr);

    bool IsShownPage() const;
    // Rebuilds when the page is shown; otherwise nothing.
    void RebuildIfShown();
    void actStatisticsRefreshExecute();
    void actStatisticsPreviewExecute();
    void actStatisticsWgtPreviewExecute();
    int BuildCount() const { return FBuildCount; }
    TWeightVSTDetailModel* Model() const { return FModel; }
    void RetranslateUi();

    QToolBar* barStatistics = nullptr;
    QTreeView* vstStatistics = nullptr;
    QAction* actStatisticsRefresh = nullptr;
    QAction* actStatisticsPreview = nullptr;
    QAction* actStatisticsWgtPreview = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Build();

    TFormWeightingList& FForm;
    TWeightVSTDetailModel* FModel = nullptr;
    int FBuildCount = 0;
};

// Plugs the details and statistics pages into the weighings list window.
void InstallWeighingListSidePages();
