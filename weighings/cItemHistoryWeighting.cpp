#include "cItemHistoryWeighting.h"

namespace {
using H = TWeightingHistoryItem;
}

TDataSourceWeightingsHistory::TDataSourceWeightingsHistory(TWeightingHistoryList* list, QObject* parent)
    : TDataSourceList<H>(list,
                         {{"Id", [](const H& i) { return QVariant(i.Id()); }, {}},
                          {"EditDate", [](const H& i) { return QVariant(i.EditDate()); }, {}},
                          {"IdEditor", [](const H& i) { return QVariant(i.IdEditor()); }, {}},
                          {"IdAttributeType", [](const H& i) { return QVariant(i.IdAttributeType()); }, {}},
                          {"ValueText", [](const H& i) { return QVariant(i.ValueText()); }, {}}},
                         parent) {}
