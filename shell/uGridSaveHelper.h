#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class QHeaderView;
class TIniXml;

// One column as read from a layout file.
struct TItemSavedCol {
    QString Name;
    qint32 Index = -1;
    qint32 Width = -1;
    quint8 Style = 0;
    bool Visible = true;
};

// Keeps the column layout of one grid (order, widths, hidden columns and
// the columns' style numbers) in an XML file of its own, so the layout
// survives from one opening of a window to the next.
//
// Columns are known by their stable name (ListKit::ColumnNameRole of the
// header's model); columns without a name are neither saved nor restored.
// The file holds, per column, <name>/COL_INDEX (position among the visible
// columns, -1 when hidden), COL_WIDTH, COL_STYLE and COL_VISIBLE ("1"/"0").
//
// The keeper lives as long as its window: it reads the file once when it
// restores and writes it when it is destroyed. A file that cannot be read or
// written leaves the grid as it is and shows nothing: a layout is a
// convenience, never a reason to stop a window from opening.
class TGridSaveHelper {
public:
    // Creates the file's folder when missing and opens the file (an empty
    // document when it is new); restores the layout at once when loadNow.
    TGridSaveHelper(QHeaderView* gridView, bool loadNow, const QString& fileName);
    // Saves the layout, then writes the file.
    ~TGridSaveHelper();
    TGridSaveHelper(const TGridSaveHelper&) = delete;
    TGridSaveHelper& operator=(const TGridSaveHelper&) = delete;

    // The layout file of a window: <data folder>/IniFiles/<window name>.xml.
    static QString LayoutFileName(const QString& windowName);

    const QString& FileName() const { return FFileName; }
    // Restores the layout from the file (only when the file exists).
    void LoadSettingsFromFile();
    // Puts the grid's current layout into the document (only when the file
    // exists); the file itself is written at destruction.
    void SaveSettingsToFile();

private:
    QPointer<QHeaderView> FGridView;
    QString FFileName;
    std::unique_ptr<TIniXml> FXml;
};
