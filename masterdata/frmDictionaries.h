#pragma once

#include "frmMasterDataList.h"

#include <QPointer>

class QAction;
class TMasterDetailGrids;

// The user dictionaries (IDs above 300) and their items, edited in the
// dictionaries manager's copy and saved together.
class TFormDictionaries : public TFormMasterDataList {
    Q_OBJECT
public:
    // The open window or a new one, shown in the workspace; nullptr without
    // read access to dictionaries.
    static TFormDictionaries* Open();
    static TFormDictionaries* GetInstance();
    ~TFormDictionaries() override;

    TMasterDetailGrids* Grid() const { return gridDictionaries; }

    QAction* actClose = nullptr;
    QAction* actDictRefresh = nullptr;
    QAction* actDictAdd = nullptr;
    QAction* actDictAddItem = nullptr;
    QAction* actDictDelItem = nullptr;
    QAction* actDictSave = nullptr;

    void actDictRefreshExecute();
    void actDictAddExecute();
    void actDictAddItemExecute();
    void actDictDelItemExecute();
    bool actDictSaveExecute();

    // The editing guard of both levels.
    bool CanEditCell(bool detail, int sourceRow) const;

protected:
    void RetranslateUi() override;

private:
    TFormDictionaries();
    void Rebind();

    static QPointer<TFormDictionaries> FInstance;
    QToolBar* FToolBar = nullptr;
    TMasterDetailGrids* gridDictionaries = nullptr;
};
