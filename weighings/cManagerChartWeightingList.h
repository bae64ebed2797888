#pragma once

#include "cServiceChartWeightingList.h"

#include <QDateTime>

// The weighings of the chart page of the weighings list: the chart's filter
// (the window sets its scale and weighing type directly), the not deleted
// and the deleted weighings of the last load, and the time axis they span.
class TManagerChartWeightingList {
public:
    static TManagerChartWeightingList* GetInstance();
    static void ReleaseInstance();

    TInputForRefreshList& Filter() { return m_filter; }
    const TWeightingList& Weighings() const { return m_active; }
    const TWeightingList& DeletedWeighings() const { return m_deleted; }

    // Stores unit and dates in the filter and loads both lists.
    bool Load(qint32 idUnit, const QDateTime& dateFrom, const QDateTime& dateTo);
    // The earliest weighing of either list; the filter's from-date when
    // both are empty.
    QDateTime GetMinDate() const;
    // The latest weighing of either list; the filter's to-date when both
    // are empty.
    QDateTime GetMaxDate() const;
    void Clear();

private:
    TManagerChartWeightingList() = default;

    TInputForRefreshList m_filter;
    TWeightingList m_active;
    TWeightingList m_deleted;
    TServiceChartWeightingList m_service;

    static TManagerChartWeightingList* s_instance;
};
