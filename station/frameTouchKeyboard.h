#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>

class ITimeSource;
class ITimer;
class QLabel;
class QLineEdit;
class TGridView;

// What the touch kiosk's frames share: the size of their large texts and
// their two colour schemes (0 light: white panels, black captions; 1 dark:
// black panels, white captions).
namespace TouchScreen {
constexpr int LargeFontSize = 35;
void PaintPanels(int scheme, std::initializer_list<QWidget*> panels, std::initializer_list<QLabel*> captions);
} // namespace TouchScreen

// One key of the touch screen: a painted face with its caption. A key never
// sends anything into the system's input; what it types goes to its press and
// click handlers, and the keyboard below writes it into its target.
//
// A toggle key (Shift, symbols, national letters) flips between up and down
// on every press and runs both handlers at once. Any other key shows pressed,
// runs its press handler at once and springs back after ReleaseMs; its click
// handler runs only then.
class TKeyboardOneKey : public QWidget {
    Q_OBJECT
public:
    // Key codes: the usual virtual-key codes, plus these of our own.
    enum Code {
        CodeX = 3,
        CodeBackspace = 8,
        CodeEnter = 13,
        CodeShift = 16,
        CodeSymbols = 17,
        CodeNational = 18,
        CodeOk = 30,
        CodeSpace = 32,
        CodeUp = 38,
        CodeDown = 40,
        CodeLetterA = 65,
        CodeLetterZ = 90,
        CodeNum0 = 96,
        CodeNum9 = 105,
        CodePlus = 107,
        CodeMinus = 109,
        CodeDecimal = 110,
        CodeSlash = 111,
        CodeBlank = 171,
        CodeSemicolon = 186,
        CodeOtherMark = 191,
    };
    enum Layout { LayoutPolish = 1, LayoutNone = 2, LayoutGerman = 3 };
    static constexpr int ReleaseMs = 200;

    using THandler = std::function<void(TKeyboardOneKey* key, int code, const QString& text)>;

    // time: the clock of the release (the program's by default).
    TKeyboardOneKey(QWidget* parent, int height, int width, int top, int left, ITimeSource* time = nullptr);
    ~TKeyboardOneKey() override;

    int KeyCode() const { return FKeyCode; }
    void SetKeyCode(int code);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);

    // 0 upper case, 1 lower case.
    int CaseState() const { return FCaseState; }
    void SetCaseState(int state);
    int SymbolState() const { return FSymbolState; }
    void SetSymbolState(int state);
    int NationalState() const { return FNationalState; }
    void SetNationalState(int state);
    int KeyLayout() const { return FLayout; }
    void SetKeyLayout(int layout);

    bool IsToggleKey() const { return FToggleKey; }
    void SetToggleKey(bool toggle) { FToggleKey = toggle; }
    bool IsDown() const { return FDown; }
    void SetDown(bool down);
    // 0 light, 1 dark.
    int ColourScheme() const { return FColourScheme; }
    void SetColourScheme(int scheme);
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    void SetOnPress(THandler handler) { FOnPress = std::move(handler); }
    void SetOnClick(THandler handler) { FOnClick = std::move(handler); }

    // What the key types: its caption when set, else the text of its code
    // in the key's states.
    QString GetKeyText() const;
    static QString TextOfCode(int code, int caseState, int symbolState, int nationalState, int layout);
    // The caption's font size for the key's height and width.
    int CaptionFontSize() const;

    // A press as a finger gives it.
    void Press();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Released();
    void UpdateCaption();

    int FKeyCode = 0;
    QString FCaption;
    QString FShownText;
    int FCaseState = 0;
    int FSymbolState = 0;
    int FNationalState = 0;
    int FLayout = LayoutPolish;
    bool FToggleKey = false;
    bool FDown = false;
    int FColourScheme = 0;
    int FTag = 0;
    int FFontSize = 10;
    THandler FOnPress;
    THandler FOnClick;
    std::unique_ptr<ITimer> FReleaseTimer;
};

// The on-screen keyboard of the touch kiosk: a letter pad and a numeric pad.
// It keeps no text of its own; each key writes into the target the owner
// names: a line edit, or a filter cell of a grid.
class TFrameTouchKeybrd : public QFrame {
    Q_OBJECT
public:
    // hostPanel: the panel the keyboard sits on; its width sizes the numeric
    // pad (the keyboard's own width when null).
    explicit TFrameTouchKeybrd(QWidget* parent = nullptr, QWidget* hostPanel = nullptr,
                               ITimeSource* time = nullptr);
    ~TFrameTouchKeybrd() override;

    // Builds every key anew for a layout and puts the scheme back on them.
    void SetLayout(int layout);
    int KeyboardLayout() const { return FLayout; }
    void SetColourScheme(int scheme);
    int ColourScheme() const { return FColourScheme; }
    // The case of the letters (0 upper, 1 lower; 0 without keys).
    int GetCaseState() const;
    void SetCaseState(int state);
    static QString GetLayoutName(int layout);

    void SetTarget(QLineEdit* edit);
    void SetTarget(TGridView* grid, int column);
    void ClearTarget();
    QLineEdit* TargetEdit() const;
    TGridView* TargetGrid() const;
    int TargetColumn() const { return FTargetColumn; }

    // The first key with the code, or null.
    TKeyboardOneKey* KeyByCode(int code) const;
    const QList<TKeyboardOneKey*>& MainRow(int row) const { return FMainRows[row]; }
    const QList<TKeyboardOneKey*>& NumRow(int row) const { return FNumRows[row]; }
    QWidget* MainPad() const { return pnlMainPad; }
    QWidget* NumPad() const { return pnlNumPad; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TKeyPlace {
        bool NumPad;
        int Row;
        int Code;
        QRect Geometry;
    };
    // Where every key goes at the pads' present sizes, row by row.
    QList<TKeyPlace> KeyPlaces() const;
    void PlacePads();
    void PlaceKeys();
    void FreeKeys();
    void KeyPressed(TKeyboardOneKey* key, int code, const QString& text);
    void FlipLetterState(int code);
    void TypeIntoEdit(int code, const QString& text);
    void TypeIntoGrid(int code, const QString& text);

    QWidget* pnlMainPad = nullptr;
    QWidget* pnlNumPad = nullptr;
    QPointer<QWidget> FHostPanel;
    QPointer<QLineEdit> FTargetEdit;
    QPointer<TGridView> FTargetGrid;
    int FTargetColumn = -1;
    QList<TKeyboardOneKey*> FMainRows[4];
    QList<TKeyboardOneKey*> FNumRows[4];
    int FLayout = 0;
    int FColourScheme = 0;
    ITimeSource* FTime;
};
