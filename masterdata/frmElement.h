#pragma once

#include "frameAttributeMain.h"
#include "frmAncestorForMDIChild.h"
#include "uResultRec.h"

#include <QList>
#include <QPointer>

#include <memory>

class QAction;
class QDialog;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolBar;
class QVBoxLayout;
class TCustomElement;
class TGridView;
class TMasterDataGridDelegate;

// The card of one element: its header (name, active flag, type), one editor
// frame per attribute of its type, and the pages of its files and pictures
// when the type has such attributes. In the workspace it asks to save on
// close; as a dialog (from an element combo) it saves with "Ok".
class TFormElement : public TFormAncestorForMDIChild {
    Q_OBJECT
public:
    // The card as a child of the workspace: a new element of the type
    // (elementId 0) or an existing element.
    static TFormElement* CreateChild(qint32 elementTypeId, qint32 elementId);
    // The card in a dialog of its own, shown modally; true after a save.
    static bool ShowModalCard(QWidget* owner, qint32 elementTypeId, qint32 elementId);
    // The open workspace card of the element, brought to the front; false
    // when none is open.
    static bool BringToFront(qint32 elementId);
    // Registers the card with the element combo frames.
    static void Register();

    TFormElement(bool mdiMode, qint32 elementTypeId, qint32 elementId, QWidget* parent = nullptr);
    ~TFormElement() override;

    qint32 GetElementId() const;
    TCustomElement& Element() { return *FElement; }
    void RefreshIfClass(const QString&) override {}
    bool CloseQuery() override;

    // Reloads the element and builds the frames again.
    void Refresh();
    bool SaveElement();
    // The header and the attribute frames, in order.
    TFormAttributeMain* HeaderFrame() const { return FHeader; }
    QList<TFormAncestorForAttribute*> AttributeFrames() const;
    QTabWidget* Pages() const { return pageMain; }
    TGridView* FilesGrid() const { return gridFiles; }
    TGridView* PicturesGrid() const { return gridPictures; }

    QAction* actClose = nullptr;
    QAction* actRefresh = nullptr;
    QAction* actDelete = nullptr;
    QAction* actAddFile = nullptr;
    QAction* actDeleteFile = nullptr;
    QAction* actSaveFile = nullptr;
    QAction* actOpenFile = nullptr;
    QAction* actAddPicture = nullptr;
    QAction* actDeletePicture = nullptr;
    QAction* actSavePicture = nullptr;
    QAction* actOpenPicture = nullptr;
    QAction* actSave = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    void actSaveExecute();
    void actOkExecute();
    void actDeleteExecute();
    void AddFile(const QString& path);
    void AddPicture(const QString& path);
    void actDeleteFileExecute();
    void actDeletePictureExecute();
    void actSaveFileExecute();
    void actOpenFileExecute();
    void actSavePictureExecute();
    void actOpenPictureExecute();

    // Which files the picture dialog offers.
    static QString PictureFilter();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();
    void BuildFrames();
    void BuildAttributeFrames();
    void FreeAttributeFrames();
    void ElementTypeChanged();
    void FrameKeyDown(QWidget* frame, int& key);
    void PageChanged();
    void PostPendingInput();
    void ApplyRights();
    void Finish(bool saved);
    void ShowFileResult(const TResultRec& result);

    bool FMdiMode;
    bool FRightsApplied = false;
    std::unique_ptr<TCustomElement> FElement;
    QToolBar* FToolBar = nullptr;
    QTabWidget* pageMain = nullptr;
    QWidget* tabData = nullptr;
    QWidget* tabFiles = nullptr;
    QWidget* tabPictures = nullptr;
    QScrollArea* scrollBoxData = nullptr;
    QWidget* FFramesHost = nullptr;
    QVBoxLayout* FFramesLayout = nullptr;
    QWidget* FBottomPanel = nullptr;
    TGridView* gridFiles = nullptr;
    TGridView* gridPictures = nullptr;
    TMasterDataGridDelegate* FFilesDelegate = nullptr;
    TMasterDataGridDelegate* FPicturesDelegate = nullptr;
    QPointer<TFormAttributeMain> FHeader;
    QList<QPointer<TFormAncestorForAttribute>> FFrames;
    QList<QPair<QVariant, QString>> FFileTypes;
    QList<QPair<QVariant, QString>> FPictureTypes;
};
