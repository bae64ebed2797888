#pragma once

#include "cItemWeightingType.h"
#include "uResultRec.h"

#include <QWidget>

class QLabel;
class QTableWidget;
class QTableWidgetItem;
class TScale;

// The weighing types a scale weighs, on its settings page: which of the
// active types it offers and which one its window starts with. A new scale
// starts with the built-in weighing type as its default, so its window can
// weigh as soon as the scale is saved.
class TScaleWeighingTypesTab : public QWidget {
    Q_OBJECT
public:
    static constexpr qint32 BuiltInWeighingType = 1;
    enum Column { ColumnName = 0, ColumnOffered, ColumnDefault, ColumnCount };

    explicit TScaleWeighingTypesTab(TScale& scale, QWidget* parent = nullptr);

    // Writes what changed for the scale, which has its ID by now, in one
    // transaction; IsOk with nothing to write.
    void Save(TResultRec& result);
    bool IsModified() const { return FModified; }
    QTableWidget* Grid() const { return FGrid; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void Load();
    void AddRow(const TWeightingType& type, bool offered, bool isDefault);
    void CellChanged(QTableWidgetItem* item);
    void RetranslateUi();

    TScale& FScale;
    QLabel* FHint = nullptr;
    QTableWidget* FGrid = nullptr;
    // The scale's stored assignments (inactive ones too), by row order of
    // the grid's types where one exists.
    TWeightingForScaleList FStored;
    bool FModified = false;
    bool FFilling = false;
};
