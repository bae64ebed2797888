#pragma once

#include "frmMasterDataList.h"

#include <QPointer>

class QAction;
class QLabel;

// Which attribute and system values go into the MS SQL, CSV and Excel
// exports of each weighing, into which Excel column and under which name
// into the printer-module template. Only full access to the export right
// opens it; a successful save closes it.
class TFormAttributeExportTypes : public TFormMasterDataList {
    Q_OBJECT
public:
    enum TColumn {
        colId = 0,
        colName = 1,
        colDataType = 2,
        colKind = 3,
        colActive = 4,
        colModified = 5,
        colDeleted = 6,
        colAuthor = 7,
        colMsSql = 8,
        colCsv = 9,
        colExcel = 10,
        colExcelColumn = 11,
        colVariable = 12,
    };
    static constexpr qint32 RightExport = 52;

    static TFormAttributeExportTypes* Open();
    static TFormAttributeExportTypes* GetInstance();
    ~TFormAttributeExportTypes() override;

    TGridView* Grid() const { return gridAttribTypes; }

    QAction* actClose = nullptr;
    QAction* actAttribRefresh = nullptr;
    QAction* actAttribSave = nullptr;

    void actAttribRefreshExecute();
    bool actAttribSaveExecute();

protected:
    void RetranslateUi() override;

private:
    TFormAttributeExportTypes();

    static QPointer<TFormAttributeExportTypes> FInstance;
    QLabel* FHeaderText = nullptr;
    QToolBar* FToolBar = nullptr;
    TGridView* gridAttribTypes = nullptr;
};
