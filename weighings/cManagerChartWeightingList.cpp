/*
 * Loads the chart's weighings for a unit and a period, and gives the time span they cover. The
 * single instance keeps the filter and both lists between calls, so the date functions describe
 * the last load.
 */
#include "cManagerChartWeightingList.h"

TManagerChartWeightingList* TManagerChartWeightingList::s_instance = nullptr;

TManagerChartWeightingList* TManagerChartWeightingList::GetInstance() {
    if (!s_instance)
        s_instance = new TManagerChartWeightingList();
    return s_instance;
}

void TManagerChartWeightingList::ReleaseInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool TManagerChartWeightingList::Load(qint32 idUnit, const QDateTime& dateFrom, const QDateTime& dateTo) {
    m_filter.IdUnitOut = idUnit;
    m_filter.DateStart = dateFrom;
    m_filter.DateStop = dateTo;
    return m_service.LoadChartWeighings(m_filter, m_active, m_deleted);
}

QDateTime TManagerChartWeightingList::GetMinDate() const {
    // Only first entries are compared, so both lists must be in ascending DateAuthor order.
    // GetMaxDate relies on the same order for the last entries.
    QDateTime result = m_active.isEmpty() ? m_filter.DateStart : m_active.first()->DateAuthor();
    if (!m_deleted.isEmpty()) {
        const QDateTime first = m_deleted.first()->DateAuthor();
        if (m_active.isEmpty() || first < result)
            result = first;
    }
    return result;
}

QDateTime TManagerChartWeightingList::GetMaxDate() const {
    QDateTime result = m_active.isEmpty() ? m_filter.DateStop : m_active.last()->DateAuthor();
    if (!m_deleted.isEmpty()) {
        const QDateTime last = m_deleted.last()->DateAuthor();
        if (m_active.isEmpty() || last > result)
            result = last;
    }
    return result;
}

void TManagerChartWeightingList::Clear() {
    // The filter is kept, so after clearing the date functions return its two dates.
    m_active.clear();
    m_deleted.clear();
}
