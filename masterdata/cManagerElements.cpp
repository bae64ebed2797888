#include "cManagerElements.h"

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

TManagerElements::TManagerElements() : m_dataSource(std::make_unique<TDataSourceElements>(&m_elements)) {}

TDataSourceElements* TManagerElements::GetDataSourceElements() {
    if (ReloadNeeded) {
        TResultRec result;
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
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        if (!list.at(i)->IsActive() && list.at(i)->Id() != keepId)
            list.removeAt(i);
}
