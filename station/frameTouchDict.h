#pragma once

#include "uHelpFunctions.h"
#include "uListSource.h"

#include <QFrame>
#include <QPointer>

#include <functional>
#include <memory>

class ITimeSource;
class ITimer;
class QLabel;
class QLineEdit;
class TCustomElement;
class TFrameTouchKeybrd;
class TGridView;
class TKeyboardOneKey;

// The rows of the kiosk's element search: ID, CODE, NAME and three spare
// columns that no search fills.
class TDataSourceTouchSearch : public TListSource {
    Q_OBJECT
public:
    enum Column { colId, colCode, colName, colAdditional2, colAdditional3, colAdditional4 };
    explicit TDataSourceTouchSearch(QObject* parent = nullptr);
    qint32 IdAt(int row) const { return qint32(IntegerAt(row, colId)); }
};

// The weighing page of the touch kiosk: a large search box, the elements
// whose name or code holds the typed text (read from the database off the
// window thread as the operator types), up and down keys, a details line
// with the chosen product's main attributes and a numbers-only field for the
// number of labels.
//
// A search runs SearchDelayMs after the last change of the search text; a
// new one cancels the running one. While the database is not connected no
// search starts: the timer keeps ticking and the search runs once the
// connection is back. The details line follows the current row after
// SearchDelayMs; LoadSelectedElement loads the current row's element at
// once for a caller that must act on exactly the row it sees.
class TFrameTouchDict : public QFrame {
    Q_OBJECT
public:
    static constexpr int SearchDelayMs = 300;
    static constexpr int LabelsMaxLength = 4;
    static constexpr int DetailAttributes[] = {6, 7, 18, 19, 64};

    explicit TFrameTouchDict(QWidget* parent = nullptr, ITimeSource* time = nullptr);
    ~TFrameTouchDict() override;

    // Takes a copy of what is searched (Kind 21 with ElementTypeId 2:
    // products; Flag not 0: active ones only) and the caption; with reset
    // the filters and the search text are emptied and the search runs at once.
    void SetInput(const TInputSearchRec& input, const QString& caption, bool reset);
    // ID of the current result row; 0 without one.
    qint32 GetSelectedId() const;
    void LayoutFrame();
    void SetColourScheme(int scheme);
    // The kiosk's on-screen keyboard: the frame tells it where to type.
    void SetKeyboard(TFrameTouchKeybrd* keyboard);
    // The element import the IMPORT key runs; the key is hidden while unset.
    void SetOnImport(std::function<void()> onImport);
    // Runs the search now (the search timer's tick; the kiosk calls it after
    // an import).
    void SearchDataTimer();
    bool IsSearchPending() const;
    // Loads the current row's element into the details element and the line.
    void LoadSelectedElement();
    const TCustomElement& DetailsElement() const { return *FDetails; }
    TDataSourceTouchSearch* Source() const { return FSource; }

    QWidget* pnlMain = nullptr;
    QWidget* pnlTop = nullptr;
    QLabel* lblCaptionMain = nullptr;
    QLineEdit* edtValue = nullptr;
    QLineEdit* edtCopyNr = nullptr;
    QWidget* pnlGrid = nullptr;
    TGridView* gridSearch = nullptr;
    QLabel* pnlDetails = nullptr;
    TKeyboardOneKey* KeyOk = nullptr;
    TKeyboardOneKey* KeyX = nullptr;
    TKeyboardOneKey* KeyUp = nullptr;
    TKeyboardOneKey* KeyDown = nullptr;
    TKeyboardOneKey* KeyImport = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();
    void SearchTextChanged();
    void KeyClicked(int code);
    void MoveCurrentRow(int step);
    void DisplayDataTimer();
    void ShowDetails();
    void WatchFilterCells();
    bool IsProductSearch() const;

    TInputSearchRec FInput;
    QString FCaption;
    int FColourScheme = 0;
    bool FSearchTextHandlerOn = true;
    std::function<void()> FOnImport;
    QPointer<TFrameTouchKeybrd> FKeyboard;
    TDataSourceTouchSearch* FSource = nullptr;
    std::unique_ptr<TCustomElement> FDetails;
    std::unique_ptr<ITimer> tmrSearchData;
    std::unique_ptr<ITimer> tmrDisplayData;
};
