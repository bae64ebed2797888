#include "cDataSourceLiveViewParams.h"

TDataSourceLiveViewParams::TDataSourceLiveViewParams(TLiveViewParamList* list, QObject* parent)
    : TDataSourceList<TLiveViewParam>(
          list,
          {TBaseColumns<TLiveViewParam>::Id(), TBaseColumns<TLiveViewParam>::IsActive(),
           TBaseColumns<TLiveViewParam>::Name(),
           TDataSourceColumns::TextColumn<TLiveViewParam>("Value", &TLiveViewParam::Value,
                                                          &TLiveViewParam::SetValue),
           TBaseColumns<TLiveViewParam>::IsModified(), TBaseColumns<TLiveViewParam>::IsDeleted()},
          parent) {}

bool TDataSourceLiveViewParams::DeleteRecord(int row) {
    const TLiveViewParamPtr item = GetItem(row);
    if (!item)
        return false;
    // The parameter numbers are small, yet none of them is a built-in row
    // that lists protect: deleting only switches the parameter off.
    item->SetIsDeleted(true);
    SetModified(true);
    NotifyRowChanged(row);
    return true;
}
