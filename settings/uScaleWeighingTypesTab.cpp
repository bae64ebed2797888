/*
 * Shows one grid row per active weighing type, keeps the two check columns consistent while the
 * user clicks, and writes the rows back as the scale's assignments. Load reads the stored
 * assignments into FStored and fills the grid with its signals blocked, so CellChanged sees later
 * changes alone and marks the tab modified. Save matches rows to FStored by type ID, hands them to
 * the service and calls Load again. The scale needs a positive ID before Save writes anything.
 */
#include "uScaleWeighingTypesTab.h"

#include "cItemScale.h"
#include "cManagerWeightingTypes.h"
#include "cServiceWeightingType.h"
#include "uHelpFunctions.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The name cell carries the type's ID under this role, so Save identifies a row without relying on
// its position or on the name.
constexpr int kTypeIdRole = Qt::UserRole + 1;

QTableWidgetItem* CheckItem(bool checked) {
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// A missing cell counts as unchecked.
bool IsChecked(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item && item->checkState() == Qt::Checked;
}
} // namespace

TScaleWeighingTypesTab::TScaleWeighingTypesTab(TScale& scale, QWidget* parent)
    : QWidget(parent), FScale(scale) {
    setObjectName(QStringLiteral("TabScaleWeighingTypes"));
    auto* layout = new QVBoxLayout(this);
    FHint = new QLabel(this);
    FHint->setWordWrap(true);
    FGrid = new QTableWidget(0, ColumnCount, this);
    FGrid->setObjectName(QStringLiteral("GridScaleWeighingTypes"));
    FGrid->verticalHeader()->hide();
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->horizontalHeader()->setSectionResizeMode(ColumnName, QHeaderView::Stretch);
    FGrid->horizontalHeader()->setSectionResizeMode(ColumnOffered, QHeaderView::ResizeToContents);
    FGrid->horizontalHeader()->setSectionResizeMode(ColumnDefault, QHeaderView::ResizeToContents);
    layout->addWidget(FHint);
    layout->addWidget(FGrid, 1);
    RetranslateUi();
    Load();
    connect(FGrid, &QTableWidget::itemChanged, this, &TScaleWeighingTypesTab::CellChanged);
}

void TScaleWeighingTypesTab::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

void TScaleWeighingTypesTab::RetranslateUi() {
    FHint->setText(tr("The weighing types the scale window offers; the default one is chosen when the "
                      "window opens."));
    FGrid->setHorizontalHeaderLabels({tr("Weighing type"), tr("Offered"), tr("Default")});
}

void TScaleWeighingTypesTab::Load() {
    // Setting items emits itemChanged, and after a save the grid is already connected. Without the
    // blocker CellChanged would meet an unchecked Offered cell before AddRow has set the Default
    // cell of that row, and use a null item.
    const QSignalBlocker blocker(FGrid);
    FGrid->setRowCount(0);
    FStored.clear();
    const bool isNew = FScale.Id() <= 0;
    if (!isNew)
        TServiceWeightingType().LoadWeightingsForScale(FScale.Id(), FStored);
    for (const TWeightingTypePtr& type : TManagerWeightingTypes::GetInstance()->GetWeightingTypes()) {
        // A deleted or inactive type gets no row. As Save walks the rows, an assignment stored for
        // such a type is not passed on.
        if (!type || type->IsDeleted() || !type->IsActive())
            continue;
        bool offered = false;
        bool isDefault = false;
        if (isNew) {
            offered = isDefault = type->Id() == BuiltInWeighingType;
        } else {
            // An inactive assignment leaves the row unchecked but stays in FStored, where Save
            // finds it again and reuses it instead of creating a second one.
            for (const TWeightingForScalePtr& stored : FStored)
                if (stored->IdWeightingType() == type->Id() && !stored->IsDeleted() && stored->IsActive()) {
                    offered = true;
                    isDefault = stored->IsDefault();
                }
        }
        AddRow(*type, offered, isDefault);
    }
    // A new scale is saved with its default type even when nothing is touched.
    FModified = isNew;
}

void TScaleWeighingTypesTab::AddRow(const TWeightingType& type, bool offered, bool isDefault) {
    const int row = FGrid->rowCount();
    FGrid->insertRow(row);
    auto* name = new QTableWidgetItem(type.Name());
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    name->setData(kTypeIdRole, type.Id());
    FGrid->setItem(row, ColumnName, name);
    FGrid->setItem(row, ColumnOffered, CheckItem(offered));
    FGrid->setItem(row, ColumnDefault, CheckItem(isDefault));
}

void TScaleWeighingTypesTab::CellChanged(QTableWidgetItem* item) {
    // Each setCheckState below emits itemChanged and enters this method again; the flag makes that
    // nested call return at once. Ticking Default in row 2 thus ticks Offered there and clears
    // Default in the other rows in one pass.
    if (!item || FFilling)
        return;
    FFilling = true;
    const int row = item->row();
    const bool checked = item->checkState() == Qt::Checked;
    if (item->column() == ColumnDefault && checked) {
        // One default: it is offered, the others are not the default.
        FGrid->item(row, ColumnOffered)->setCheckState(Qt::Checked);
        for (int other = 0; other < FGrid->rowCount(); ++other)
            if (other != row)
                FGrid->item(other, ColumnDefault)->setCheckState(Qt::Unchecked);
    } else if (item->column() == ColumnOffered && !checked) {
        // A type that is not offered cannot be the default. No other row takes over, so the scale
        // may end up with no default.
        FGrid->item(row, ColumnDefault)->setCheckState(Qt::Unchecked);
    }
    FFilling = false;
    FModified = true;
}

void TScaleWeighingTypesTab::Save(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // A new scale has FModified set by Load, so its default type is written at the first Save
    // after the scale received its ID.
    if (!FModified || FScale.Id() <= 0 || FScale.IsDeleted()) {
        result.IsOk = true;
        return;
    }
    auto scale = std::make_shared<TScaleWeighting>();
    scale->SetId(FScale.Id());
    for (int row = 0; row < FGrid->rowCount(); ++row) {
        const qint32 typeId = FGrid->item(row, ColumnName)->data(kTypeIdRole).toInt();
        const bool offered = IsChecked(FGrid, row, ColumnOffered);
        const bool isDefault = IsChecked(FGrid, row, ColumnDefault);
        TWeightingForScalePtr assignment;
        // Inactive assignments match too; if several match, the last one wins.
        for (const TWeightingForScalePtr& stored : FStored)
            if (stored->IdWeightingType() == typeId && !stored->IsDeleted())
                assignment = stored;
        if (!assignment) {
            // A type that was never stored and is not offered needs no record. A stored one that
            // lost its tick goes on and is saved as inactive.
            if (!offered)
                continue;
            assignment = std::make_shared<TWeightingForScale>();
            assignment->SetIdWeightingType(typeId);
            assignment->SetIsModified(true);
        }
        assignment->SetIdScale(FScale.Id());
        assignment->SetIsActive(offered);
        assignment->SetIsDefault(offered && isDefault);
        scale->Weightings().append(assignment);
    }
    TServiceWeightingType().SaveTypes({}, {scale}, result, 1);
    // After a failure FModified stays set, so the next Save tries again with the same rows.
    if (!result.IsOk)
        return;
    FModified = false;
    TManagerWeightingTypes* types = TManagerWeightingTypes::GetInstance();
    // The reload flag is set before the signal, so a slot called directly by it already finds the
    // flag.
    types->ReloadScaleWeightings = true;
    emit types->Notifier()->ScaleWeightingsSaved();
    // Reading back brings the records just created into FStored; a second Save then updates them
    // instead of adding them again. It also leaves FModified false, since the ID is positive here.
    Load();
}
