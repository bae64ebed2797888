/*
 * Carries a grid's column layout between its header and an XML document. Construction opens the
 * document and may restore at once: loading first collects the saved values of the named columns,
 * then sorts them by position and applies them one by one. Destruction copies the current layout
 * back and releases the document. Both directions do nothing when the header, its model or the
 * file is gone, so the keeper must be destroyed before the header for the layout to be saved.
 */
#include "uGridSaveHelper.h"

#include "uHelpFunctions.h"
#include "uIniXml.h"
#include "uListKit.h"

#include <QFileInfo>
#include <QHeaderView>

#include <algorithm>

namespace {
QString ColumnName(const QHeaderView* header, int logical) {
    return header->model()->headerData(logical, Qt::Horizontal, ListKit::ColumnNameRole).toString().trimmed();
}
// Column "Weight" with item "COL_WIDTH" gives "Weight/COL_WIDTH".
QString Key(const QString& column, const char* item) {
    return column + QLatin1Char('/') + QLatin1String(item);
}
// Saved indexes count visible columns only, while the header's order also
// holds hidden sections: the column goes in front of the column that now
// holds that visible position (or after the last visible column).
void MoveToVisiblePosition(QHeaderView* header, int logical, int position) {
    // The moving column is left out, so position counts the places among the others.
    QList<int> visible;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int other = header->logicalIndex(visual);
        if (other != logical && !header->isSectionHidden(other))
            visible.append(other);
    }
    const int from = header->visualIndex(logical);
    int to;
    if (visible.isEmpty()) {
        to = from;
    } else if (position < visible.size()) {
        // moveSection takes the index the column has after the move, so a column coming from the
        // left lands one lower. With A, hidden B, C, D, moving A to position 1 finds D at index 3
        // and uses 2: B, C, A, D.
        to = header->visualIndex(visible[position]);
        if (from < to)
            --to;
    } else {
        // Behind the last visible column the shift is the other way: coming from the right, the
        // column takes the index after it; from the left, that column's own index.
        to = header->visualIndex(visible.last());
        if (from > to)
            ++to;
    }
    if (to != from)
        header->moveSection(from, to);
}
} // namespace

TGridSaveHelper::TGridSaveHelper(QHeaderView* gridView, bool loadNow, const QString& fileName)
    : FGridView(gridView), FFileName(fileName) {
    // The folder must exist before the document is opened in it.
    THelpFunctions::ForceFolder(QFileInfo(fileName).absolutePath());
    FXml = std::make_unique<TIniXml>(fileName);
    if (loadNow)
        LoadSettingsFromFile();
}

TGridSaveHelper::~TGridSaveHelper() {
    SaveSettingsToFile();
    FXml.reset();
}

// The data folder is joined without a separator, so its text must already end with one.
QString TGridSaveHelper::LayoutFileName(const QString& windowName) {
    return THelpFunctions::GetAppDataFolder() + QStringLiteral("IniFiles/") +
           THelpFunctions::SanitizeFileName(windowName) + QStringLiteral(".xml");
}

void TGridSaveHelper::LoadSettingsFromFile() {
    QHeaderView* header = FGridView;
    if (!header || !header->model() || !FXml->IsLoaded() || !QFileInfo::exists(FFileName))
        return;
    // Everything is read before the header changes, so the defaults for missing entries are the
    // grid's width and visibility from before the restore.
    QList<TItemSavedCol> saved;
    for (int logical = header->count() - 1; logical >= 0; --logical) {
        const QString name = ColumnName(header, logical);
        if (name.isEmpty())
            continue;
        TItemSavedCol column;
        column.Name = name;
        // A missing index becomes -1, and such a column is not moved.
        const qint32 index = FXml->ReadInteger(Key(name, "COL_INDEX"), -1);
        if (index >= 0)
            column.Index = index;
        const qint32 width = FXml->ReadInteger(Key(name, "COL_WIDTH"), header->sectionSize(logical));
        if (width >= 0)
            column.Width = width;
        column.Style = static_cast<quint8>(FXml->ReadInteger(Key(name, "COL_STYLE"), 0));
        column.Visible =
            FXml->ReadInteger(Key(name, "COL_VISIBLE"), header->isSectionHidden(logical) ? 0 : 1) > 0;
        saved.append(column);
    }
    // Hidden columns (-1) first, then the visible ones in their saved order:
    // moving each to its saved position rebuilds the order front to back.
    std::stable_sort(saved.begin(), saved.end(),
                     [](const TItemSavedCol& a, const TItemSavedCol& b) { return a.Index < b.Index; });
    // Saved as C 0, A 1, D 2 and B hidden, the order A, B, C, D becomes C, A, B, D, then C, B, A,
    // D, which shows C, A, D. Hiding B first keeps it out of the count.
    for (const TItemSavedCol& column : saved) {
        int logical = -1;
        for (int i = 0; i < header->count() && logical < 0; ++i)
            if (header->model()->headerData(i, Qt::Horizontal, ListKit::ColumnNameRole).toString() ==
                column.Name)
                logical = i;
        if (logical < 0)
            continue;
        // Must come before the move, which counts visible columns only.
        header->setSectionHidden(logical, !column.Visible);
        // A zero width would make a shown column vanish; hidden sections
        // report 0 and are written with their last known width instead.
        if (column.Width > 0)
            header->resizeSection(logical, column.Width);
        header->model()->setHeaderData(logical, Qt::Horizontal, column.Style, ListKit::ColumnTagRole);
        if (column.Index >= 0)
            MoveToVisiblePosition(header, logical, column.Index);
    }
}

void TGridSaveHelper::SaveSettingsToFile() {
    QHeaderView* header = FGridView;
    if (!header || !header->model() || !FXml->IsLoaded() || !QFileInfo::exists(FFileName))
        return;
    // Walks in visual order, so the counter gives the shown position: named columns A, hidden B
    // and C get 0, -1 and 1.
    int visiblePosition = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        const QString name = ColumnName(header, logical);
        if (name.isEmpty())
            continue;
        const bool visible = !header->isSectionHidden(logical);
        FXml->WriteInteger(Key(name, "COL_INDEX"), visible ? visiblePosition++ : -1);
        if (visible) {
            FXml->WriteInteger(Key(name, "COL_WIDTH"), header->sectionSize(logical));
        } else if (FXml->ReadInteger(Key(name, "COL_WIDTH"), -1) < 0) {
            // A hidden section reports width 0, so a width already stored is kept; only a column
            // without one gets the default, to have a usable width when shown again.
            FXml->WriteInteger(Key(name, "COL_WIDTH"), header->defaultSectionSize());
        }
        FXml->WriteInteger(
            Key(name, "COL_STYLE"),
            header->model()->headerData(logical, Qt::Horizontal, ListKit::ColumnTagRole).toInt());
        FXml->WriteString(Key(name, "COL_VISIBLE"), visible ? QStringLiteral("1") : QStringLiteral("0"));
    }
}
