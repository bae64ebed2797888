#pragma once

#include "frmAncestorForMDIChild.h"

#include <QPointer>

#include <memory>

class QAction;
class QMenu;
class QSortFilterProxyModel;
class QToolBar;
class TElementFileImport;
class TGridView;

// The elements of one type (or of all types) in a read-only list, from which
// element cards are opened; for contractors it also imports a text file.
// There is at most one list window: opening it for another type replaces it.
class TFormElementList : public TFormAncestorForMDIChild {
    Q_OBJECT
public:
    enum TColumn { colId = 0, colCode = 1, colName = 2, colType = 3, colActive = 4 };

    // The open window, or a new one for the type; an open window keeps its type.
    static TFormElementList* GetInstance(qint32 elementTypeId);
    static TFormElementList* Instance() { return FInstance; }
    static void CloseInstance();
    // The main window's command: a fresh window for the type, shown.
    static TFormElementList* Open(qint32 elementTypeId);
    ~TFormElementList() override;

    qint32 ElementTypeId() const { return FElementTypeId; }
    TGridView* Grid() const { return gridElements; }
    // The element of a row of the grid's source (the type-filtered list).
    qint32 ElementIdAt(int sourceRow) const;

    void RefreshIfClass(const QString& className) override;

    QAction* actClose = nullptr;
    QAction* actRefresh = nullptr;
    QAction* actAdd = nullptr;
    QAction* actEdit = nullptr;
    QAction* actImport = nullptr;
    QMenu* FImportMenu = nullptr;

    void actRefreshExecute();
    void actAddExecute();
    void actEditExecute();
    // Imports a text file of the layout on a worker (the window stays
    // usable); ImportEnded tells how many lines were stored, 0 after a
    // failure, which is shown. false when nothing started: a file that is
    // missing or cannot be read (shown), or an import still running.
    bool ImportFile(int layout, const QString& fileName);
    bool IsImporting() const;

signals:
    void ImportEnded(int count);

protected:
    void changeEvent(QEvent* event) override;

private:
    explicit TFormElementList(qint32 elementTypeId);
    void RetranslateUi();
    void FillElementTypeItems();
    void Reload(bool clearFilters);
    void ChooseImportFile(int layout);

    static QPointer<TFormElementList> FInstance;
    qint32 FElementTypeId = 0;
    QToolBar* FToolBar = nullptr;
    TGridView* gridElements = nullptr;
    QSortFilterProxyModel* FTypeFilter = nullptr;
    QList<QPair<QVariant, QString>> FElementTypes;
    QList<QAction*> FLayoutEntries;
    std::unique_ptr<TElementFileImport> FImport;
    bool FImportProgressCreated = false;
};
