/*
 * Lets the user edit the calibration rows of a scale's cameras in a grid, directly in the scale's
 * own list. The base class asks for cells by row and column number, and Value, SetValue and
 * RowState answer from the row object; nothing is copied, so the list must outlive the grid.
 * Adding and deleting mark the grid modified, and Reload clears that mark after the list has been
 * filled again.
 */
#include "cDataSourceScaleCamConf.h"

namespace {

// The order has to match TColumn, because Value and SetValue switch on the position: Start is
// third here and colStart is 2.
QList<TGridColumn> ScaleCamConfColumns() {
    auto column = [](const char* name, const QString& caption, TColumnKind kind, bool editable, bool hidden) {
        TGridColumn c;
        c.Name = QString::fromLatin1(name);
        c.Caption = caption;
        c.Kind = kind;
        c.Editable = editable;
        c.Hidden = hidden;
        c.Filter = TFilterKind::Contains;
        return c;
    };
    using K = TColumnKind;
    return {column("columnID", TDataSourceScaleCamConf::tr("ID"), K::Number, false, true),
            column("columnLp", TDataSourceScaleCamConf::tr("No."), K::Number, false, false),
            column("columnStart", TDataSourceScaleCamConf::tr("Start"), K::Number, true, false),
            column("columnStop", TDataSourceScaleCamConf::tr("Stop"), K::Number, true, false),
            column("columnResult", TDataSourceScaleCamConf::tr("Result"), K::Number, true, false),
            column("columnIsModified", TDataSourceScaleCamConf::tr("Modified"), K::Check, false, true),
            column("columnIsDeleted", TDataSourceScaleCamConf::tr("Deleted"), K::Check, false, true),
            column("columnAuthorID", TDataSourceScaleCamConf::tr("Author"), K::Number, false, true)};
}

} // namespace

TDataSourceScaleCamConf::TDataSourceScaleCamConf(TScaleCamConfList& list, QObject* parent)
    : TGridDataSource(ScaleCamConfColumns(), parent), FList(list) {}

int TDataSourceScaleCamConf::RowCount() const {
    return static_cast<int>(FList.size());
}

QVariant TDataSourceScaleCamConf::Value(int row, int column) const {
    const TScaleCamConf& item = *FList.at(static_cast<size_t>(row));
    switch (column) {
    case colID:
        return item.Id();
    case colLp:
        return item.Lp();
    case colStart:
        return item.ValStart();
    case colStop:
        return item.ValStop();
    case colResult:
        return item.ValRes();
    case colIsModified:
        return item.IsModified();
    case colIsDeleted:
        return item.IsDeleted();
    case colAuthorID:
        return item.IdAuthor();
    default:
        return {};
    }
}

bool TDataSourceScaleCamConf::SetValue(int row, int column, const QVariant& value) {
    TScaleCamConf& item = *FList.at(static_cast<size_t>(row));
    // An emptied cell is a zero.
    const double number = value.isNull() ? 0.0 : value.toDouble();
    switch (column) {
    case colStart:
        item.SetValStart(number);
        return true;
    case colStop:
        item.SetValStop(number);
        return true;
    case colResult:
        item.SetValRes(number);
        return true;
    // Columns without a case here refuse the write.
    default:
        return false;
    }
}

TRowState TDataSourceScaleCamConf::RowState(int row) const {
    const TScaleCamConf& item = *FList.at(static_cast<size_t>(row));
    // Deleted wins over modified, so a row that is both is drawn as deleted.
    if (item.IsDeleted())
        return TRowState::Deleted;
    return item.IsModified() ? TRowState::Modified : TRowState::Normal;
}

int TDataSourceScaleCamConf::AddRow(qint32 idScale, qint32 cameraNr) {
    auto item = std::make_unique<TScaleCamConf>();
    // Rows marked deleted still count: with 3 rows, one of them deleted, the new row gets number 4
    // at position 3.
    item->SetLp(RowCount() + 1);
    item->SetIdScale(idScale);
    item->SetCameraNr(cameraNr);
    item->SetIsModified(true);
    const int row = RowCount();
    // The position is announced before push_back, as the model needs the insertion bracketed by
    // begin and end.
    beginInsertRows({}, row, row);
    FList.push_back(std::move(item));
    endInsertRows();
    SetModified(true);
    return row;
}

void TDataSourceScaleCamConf::DeleteRow(int row) {
    if (row < 0 || row >= RowCount())
        return;
    FList.at(static_cast<size_t>(row))->SetIsDeleted(true);
    // The row count stays the same, so repainting this row is enough.
    NotifyRowChanged(row);
    SetModified(true);
}

void TDataSourceScaleCamConf::Reload() {
    Refresh();
    SetModified(false);
}
