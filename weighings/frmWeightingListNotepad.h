#pragma once

#include <QWidget>

class QAction;
class QComboBox;
class QPlainTextEdit;
class QToolBar;

// The "Notepad" side page of the weighings list: one free text per scale,
// kept in the database. The editor holds at most MaxLength characters; a
// longer text loaded from a file is cut there with a message, so what the
// page shows is what a save stores.
class TWeightingListNotepadPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int MaxLength = 4500;

    explicit TWeightingListNotepadPage(QWidget* parent = nullptr);

    // Fills the scale box with every configured scale, selects the first
    // and loads its notepad.
    void FillScales();
    // Selects a scale (the list's scale filter does); unknown IDs are ignored.
    void SelectScale(qint32 idScale);
    qint32 CurrentScaleId() const;
    QString Text() const;
    void SetText(const QString& text);

    void actNotepadRefreshExecute();
    void actNotepadSaveDBExecute();
    void actNotepadLoadExecute();
    void actNotepadSaveFileExecute();
    // The file parts of the two file actions without their dialogs; false
    // (after the message) when the file could not be read or written.
    bool LoadFromFile(const QString& fileName);
    bool SaveToFile(const QString& fileName);

    QComboBox* cmbNotepadScale = nullptr;
    QPlainTextEdit* reNotepad = nullptr;
    QToolBar* barNotepad = nullptr;
    QAction* actNotepadRefresh = nullptr;
    QAction* actNotepadSaveDB = nullptr;
    QAction* actNotepadLoad = nullptr;
    QAction* actNotepadSaveFile = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();
    // Cuts the editor's text to MaxLength (typing and pasting included).
    void EnforceMaxLength();
};
