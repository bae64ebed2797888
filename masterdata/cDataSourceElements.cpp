#include "cDataSourceElements.h"

// Flags show as check boxes, not as "true" and "false".
TDataSourceElements::TDataSourceElements(TElementList* list, QObject* parent)
    : TDataSourceList<TElement>(
          list,
          {{"Id", [](const TElement& i) { return QVariant(i.Id()); }, {}},
           {"Code", [](const TElement& i) { return QVariant(i.Code()); }, {}},
           {"Name", [](const TElement& i) { return QVariant(i.Name()); }, {}},
           {"IdElementType", [](const TElement& i) { return QVariant(i.IdElementType()); }, {}},
           {"IsActive", [](const TElement& i) { return QVariant(i.IsActive()); }, {}, TColumnKind::Check},
           {"IsModified", [](const TElement& i) { return QVariant(i.IsModified()); }, {}, TColumnKind::Check},
           {"IsDeleted", [](const TElement& i) { return QVariant(i.IsDeleted()); }, {}, TColumnKind::Check},
           {"CustomValue1", [](const TElement& i) { return i.CustomValue1(); }, {}}},
          parent) {}
