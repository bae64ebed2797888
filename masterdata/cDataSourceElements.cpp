#include "cDataSourceElements.h"

TDataSourceElements::TDataSourceElements(TElementList* list, QObject* parent)
    : TDataSourceList<TElement>(
          list,
          {{"Id", [](const TElement& i) { return QVariant(i.Id()); }, {}},
           {"Code", [](const TElement& i) { return QVariant(i.Code()); }, {}},
           {"Name", [](const TElement& i) { return QVariant(i.Name()); }, {}},
           {"IdElementType", [](const TElement& i) { return QVariant(i.IdElementType()); }, {}},
           {"IsActive", [](const TElement& i) { return QVariant(i.IsActive()); }, {}},
           {"IsModified", [](const TElement& i) { return QVariant(i.IsModified()); }, {}},
           {"IsDeleted", [](const TElement& i) { return QVariant(i.IsDeleted()); }, {}},
           {"CustomValue1", [](const TElement& i) { return i.CustomValue1(); }, {}}},
          parent) {}
