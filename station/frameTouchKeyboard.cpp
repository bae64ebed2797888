/*
 * Paints single touch keys and builds from them a keyboard, a letter pad beside a numeric pad,
 * that types into one target. A key derives its text from its code, layout and case, symbol and
 * national states, and passes it to its handlers. The keyboard listens to the press handler: state
 * keys flip the whole letter pad, while other text is appended to a line edit or to a grid's
 * filter. The pads stay empty until SetLayout runs. SetLayout and PlaceKeys walk the same list of
 * places, so its order ties keys to positions.
 */
#include "frameTouchKeyboard.h"

#include "uListKitView.h"
#include "uTimeSource.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QValidator>

#include <cmath>

namespace {

// The strings are UTF-8 and must be read with fromUtf8, since the national letters take more than
// one byte each.
struct TLetterTexts {
    const char* Symbol;
    const char* PolishUpper;
    const char* PolishLower;
    const char* GermanUpper;
    const char* GermanLower;
};

// Per letter A to Z: the symbol it types in symbol mode and its national
// letters (empty: the letter has none in that layout).
const TLetterTexts kLetters[26] = {
    {"(", "Ą", "ą", "Ä", "ä"}, // A
    {"<", "", "", "", ""},     // B
    {"\"", "Ć", "ć", "", ""},  // C
    {"_", "", "", "", ""},     // D
    {"@", "Ę", "ę", "", ""},   // E
    {"+", "", "", "", ""},     // F
    {"=", "", "", "", ""},     // G
    {"{", "", "", "", ""},     // H
    {"&", "", "", "", ""},     // I
    {"}", "", "", "", ""},     // J
    {"[", "", "", "", ""},     // K
    {"]", "Ł", "ł", "", ""},   // L
    {"?", "", "", "", ""},     // M
    {">", "Ń", "ń", "", ""},   // N
    {"*", "Ó", "ó", "Ö", "ö"}, // O
    {"|", "", "", "", ""},     // P
    {"~", "", "", "", ""},     // Q
    {"#", "", "", "", ""},     // R
    {")", "Ś", "ś", "ẞ", "ß"}, // S
    {"$", "", "", "", ""},     // T
    {"^", "", "", "Ü", "ü"},   // U
    {"'", "", "", "", ""},     // V
    {"!", "", "", "", ""},     // W
    {":", "Ź", "ź", "", ""},   // X
    {"%", "", "", "", ""},     // Y
    {"\\", "Ż", "ż", "", ""},  // Z
};

// The code indexes the table directly, so it must lie between CodeLetterA and CodeLetterZ;
// TextOfCode checks that. Symbol state wins over national state, and case matters in both
// remaining branches. Example: code 76 gives index 11, the L row; with the national state on,
// caseState 1 and the Polish layout the result is "ł".
QString LetterText(int code, int caseState, int symbolState, int nationalState, int layout) {
    const TLetterTexts& texts = kLetters[code - TKeyboardOneKey::CodeLetterA];
    if (symbolState != 0)
        return QString::fromUtf8(texts.Symbol);
    // A letter without a national form returns empty text here rather than its plain letter, so in
    // national state its key is blank and types nothing.
    if (nationalState != 0) {
        const bool upper = caseState == 0;
        switch (layout) {
        case TKeyboardOneKey::LayoutPolish:
            return QString::fromUtf8(upper ? texts.PolishUpper : texts.PolishLower);
        case TKeyboardOneKey::LayoutGerman:
            return QString::fromUtf8(upper ? texts.GermanUpper : texts.GermanLower);
        default:
            return QString();
        }
    }
    const QChar letter(QLatin1Char(char('A' + code - TKeyboardOneKey::CodeLetterA)));
    return caseState == 0 ? QString(letter) : QString(letter.toLower());
}

// Asks the default locale on each call, so the decimal key and its counterpart follow that locale
// instead of a fixed character.
QString DecimalMark() {
    return QLocale().decimalPoint();
}

// The rows of the letter pad; the fourth row is built from its own recipe.
const QList<int> kRow1 = {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', TKeyboardOneKey::CodeBackspace};
const QList<int> kRow2 = {'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', TKeyboardOneKey::CodeSlash};
// Seven letters only: KeyPlaces adds Enter to this row itself, because that key is two keys wide.
const QList<int> kRow3 = {'Z', 'X', 'C', 'V', 'B', 'N', 'M'};
// Digit codes count up from CodeNum0 (96), so 103 to 105 are 7, 8 and 9 and the pad has its high
// digits on top.
const QList<int> kNumRows[4] = {
    {103, 104, 105},
    {100, 101, 102},
    {97, 98, 99},
    {TKeyboardOneKey::CodeNum0, TKeyboardOneKey::CodeDecimal, TKeyboardOneKey::CodeMinus}};

// Halves round away from zero: 2.5 becomes 3. A plain cast would cut the fraction and leave the
// keys a little short of their pad.
int Round(double value) {
    return int(std::lround(value));
}

} // namespace

// Any scheme other than 1 is painted as light. The background fill has to be switched on, because
// a child widget otherwise lets its parent show through and the Window colour would have no
// effect.
void TouchScreen::PaintPanels(int scheme, std::initializer_list<QWidget*> panels,
                              std::initializer_list<QLabel*> captions) {
    const bool dark = scheme == 1;
    for (QWidget* panel : panels) {
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, dark ? Qt::black : Qt::white);
        panel->setPalette(palette);
        panel->setAutoFillBackground(true);
    }
    for (QLabel* caption : captions) {
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
        caption->setPalette(palette);
    }
}

// ---------------------------------------------------------------------------

TKeyboardOneKey::TKeyboardOneKey(QWidget* parent, int height, int width, int top, int left, ITimeSource* time)
    : QWidget(parent) {
    // paintEvent fills the whole rectangle, which is what this attribute promises; Qt then skips
    // erasing the background first. Painting that left gaps would show stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Pressing a key must not pull the keyboard focus away from the widget that has it.
    setFocusPolicy(Qt::NoFocus);
    FReleaseTimer = (time ? *time : ITimeSource::System()).CreateTimer();
    FReleaseTimer->SetInterval(ReleaseMs);
    FReleaseTimer->SetHandler([this] { Released(); });
    // The constructor takes height, width, top, left, while setGeometry wants left, top, width,
    // height. The geometry comes before UpdateCaption because the font size is measured against
    // it.
    setGeometry(left, top, width, height);
    UpdateCaption();
    show();
}

// The timer's handler holds a bare pointer to this key, so the timer is stopped before the members
// go.
TKeyboardOneKey::~TKeyboardOneKey() {
    FReleaseTimer->Stop();
}

void TKeyboardOneKey::SetKeyCode(int code) {
    FKeyCode = code;
    UpdateCaption();
}

void TKeyboardOneKey::SetCaption(const QString& caption) {
    if (caption == FCaption)
        return;
    FCaption = caption;
    UpdateCaption();
}

void TKeyboardOneKey::SetCaseState(int state) {
    FCaseState = state;
    UpdateCaption();
}

void TKeyboardOneKey::SetSymbolState(int state) {
    FSymbolState = state;
    UpdateCaption();
}

void TKeyboardOneKey::SetNationalState(int state) {
    FNationalState = state;
    UpdateCaption();
}

void TKeyboardOneKey::SetKeyLayout(int layout) {
    FLayout = layout;
    UpdateCaption();
}

// Changes the look only; no handler runs, so an owner can set a toggle key's position without
// causing a press.
void TKeyboardOneKey::SetDown(bool down) {
    FDown = down;
    update();
}

void TKeyboardOneKey::SetColourScheme(int scheme) {
    // A key that is down stays down (a toggle key keeps its state).
    FColourScheme = scheme;
    update();
}

// A caption replaces the text in both roles, what is shown and what the handlers receive. The
// states then no longer affect it.
QString TKeyboardOneKey::GetKeyText() const {
    if (!FCaption.isEmpty())
        return FCaption;
    return TextOfCode(FKeyCode, FCaseState, FSymbolState, FNationalState, FLayout);
}

// Works without a key object. The states and the layout count for letters only; digits come from
// their distance to CodeNum0, so 103 gives "7". Codes without text return an empty string, which
// the keyboard does not type into an edit.
QString TKeyboardOneKey::TextOfCode(int code, int caseState, int symbolState, int nationalState, int layout) {
    if (code >= CodeLetterA && code <= CodeLetterZ)
        return LetterText(code, caseState, symbolState, nationalState, layout);
    if (code >= CodeNum0 && code <= CodeNum9)
        return QString::number(code - CodeNum0);
    switch (code) {
    case CodeX:
        return QStringLiteral("X");
    case CodeBackspace:
        return QStringLiteral("<Bck");
    case CodeEnter:
        return QStringLiteral("Enter");
    case CodeShift:
        return QStringLiteral("Shift");
    case CodeSymbols:
        return QStringLiteral("%@,");
    case CodeOk:
        return QStringLiteral("OK");
    case CodeSpace:
        return QStringLiteral(" ");
    case CodeUp:
        return QStringLiteral("⬆");
    case CodeDown:
        return QStringLiteral("⬇");
    case CodePlus:
        return QStringLiteral("+");
    case CodeMinus:
        return QStringLiteral("-");
    case CodeDecimal:
        return DecimalMark();
    case CodeSlash:
        return QStringLiteral("/");
    case CodeSemicolon:
        return QStringLiteral(";");
    // The counterpart of the decimal mark: a period where the locale uses a comma, otherwise a
    // comma. The two keys thus offer both marks in either kind of locale.
    case CodeOtherMark:
        return DecimalMark() == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
    default: // the national key takes the layout's name as caption; 171 types nothing
        return QString();
    }
}

// Measures FShownText, so that must be up to date before the call. A key 60 high tries 30 points,
// then 18, then starts at 12 and goes down point by point. The lower bound of 1 keeps the size
// valid for a key of no height, as Qt rejects point sizes of zero.
int TKeyboardOneKey::CaptionFontSize() const {
    // Large first; smaller steps only for captions that would not fit. A
    // caption that does not fit even the smallest step shrinks until it does,
    // so a narrow key never cuts its caption.
    const int room = width() - 6;
    auto fits = [&](int size) {
        QFont probe = font();
        probe.setPointSize(size);
        return QFontMetrics(probe).horizontalAdvance(FShownText) < room;
    };
    for (double share : {0.5, 0.3}) {
        const int size = std::max(1, Round(height() * share));
        if (fits(size))
            return size;
    }
    int size = std::max(1, Round(height() * 0.2));
    while (size > 6 && !fits(size))
        --size;
    return size;
}

// The order matters: the text is stored first because the font size is measured from it. Setters
// that change the text end here, which keeps paintEvent free of any measuring.
void TKeyboardOneKey::UpdateCaption() {
    FShownText = GetKeyText();
    FFontSize = CaptionFontSize();
    update();
}

// The text does not depend on the size, so the font alone is worked out again.
void TKeyboardOneKey::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FFontSize = CaptionFontSize();
}

void TKeyboardOneKey::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor face, border, text;
    int borderWidth = 1;
    // The pressed look overrides the colour scheme, so a key that is down looks the same in both.
    if (FDown) {
        face = Qt::yellow;
        border = Qt::red;
        text = Qt::red;
        borderWidth = 3;
    } else if (FColourScheme == 1) {
        face = Qt::black;
        border = Qt::white;
        text = Qt::white;
    } else {
        face = Qt::white;
        border = Qt::black;
        text = Qt::black;
    }
    painter.fillRect(rect(), face);
    painter.setPen(QPen(border, borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Qt centres a stroke on its line, so the frame moves inwards by half the pen width. The 3
    // pixel pen gets an inset of 1.5 and lies wholly inside the key; without it the outer half
    // would be clipped.
    const qreal inset = borderWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    QFont captionFont = font();
    captionFont.setPointSize(FFontSize);
    painter.setFont(captionFont);
    painter.setPen(text);
    // Drawn as plain text: an ampersand is an ampersand, not a mnemonic.
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, FShownText);
}

// Other buttons are accepted too, which keeps their presses from passing on to the parent. Lifting
// the finger plays no part: the timer ends the press.
void TKeyboardOneKey::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Press();
    event->accept();
}

// The text is read before any handler runs, because a handler may change this key's states, as the
// keyboard does for Shift. A toggle key stays in its new position and needs no timer.
void TKeyboardOneKey::Press() {
    const QString text = GetKeyText();
    if (FToggleKey) {
        SetDown(!FDown);
        if (FOnPress)
            FOnPress(this, FKeyCode, text);
        if (FOnClick)
            FOnClick(this, FKeyCode, text);
        return;
    }
    SetDown(true);
    if (FOnPress)
        FOnPress(this, FKeyCode, text);
    // Restarts the wait, so pressing again before the key springs back runs the press handler
    // twice but the click handler once, after the later press.
    FReleaseTimer->Stop();
    FReleaseTimer->Start();
}

// The timer is stopped first so that one press gives one release. The key is up again before the
// click handler runs, and the text is read anew, so it reflects any state changed since the press.
void TKeyboardOneKey::Released() {
    FReleaseTimer->Stop();
    SetDown(false);
    if (FOnClick)
        FOnClick(this, FKeyCode, GetKeyText());
}

// ---------------------------------------------------------------------------

TFrameTouchKeybrd::TFrameTouchKeybrd(QWidget* parent, QWidget* hostPanel, ITimeSource* time)
    : QFrame(parent), FHostPanel(hostPanel), FTime(time) {
    setObjectName(QStringLiteral("frameTouchKeybrd"));
    resize(975, 240);
    pnlMainPad = new QWidget(this);
    pnlMainPad->setObjectName(QStringLiteral("pnlMainPad"));
    pnlNumPad = new QWidget(this);
    pnlNumPad->setObjectName(QStringLiteral("pnlNumPad"));
    TouchScreen::PaintPanels(0, {this, pnlMainPad, pnlNumPad}, {});
    // The pads were created after the resize above, so they need placing by hand once.
    PlacePads();
}

// The pads are children of the frame and the keys are children of the pads, so Qt deletes them
// along with it.
TFrameTouchKeybrd::~TFrameTouchKeybrd() = default;

// An empty name means that the layout has no national letters; SetLayout hides the national key on
// that account.
QString TFrameTouchKeybrd::GetLayoutName(int layout) {
    switch (layout) {
    case TKeyboardOneKey::LayoutPolish:
        return QStringLiteral("PL");
    case TKeyboardOneKey::LayoutGerman:
        return QStringLiteral("DE");
    default:
        return QString();
    }
}

// The numeric pad takes 21 percent of the host's width and sits at the right edge; the letter pad
// gets the rest. Without a host, a keyboard 975 wide gives 204.75, rounded to 205, and leaves 770.
// The minimum matters when the host is much wider than the keyboard: the letter pad's width cannot
// go negative.
void TFrameTouchKeybrd::PlacePads() {
    const int hostWidth = FHostPanel ? FHostPanel->width() : width();
    const int numWidth = std::min(width(), Round(hostWidth * 0.21));
    pnlNumPad->setGeometry(width() - numWidth, 0, numWidth, height());
    pnlMainPad->setGeometry(0, 0, width() - numWidth, height());
}

QList<TFrameTouchKeybrd::TKeyPlace> TFrameTouchKeybrd::KeyPlaces() const {
    const int h = Round((pnlMainPad->height() - 21) / 4.0);
    const int w = Round((pnlMainPad->width() - 70) / 11.0);
    const int tops[4] = {3, h + 8, 2 * h + 13, 3 * h + 18};
    QList<TKeyPlace> places;
    auto add = [&](bool numPad, int row, int code, int left, int width) {
        places.append({numPad, row, code, QRect(left, tops[row], width, h)});
    };
    for (int i = 0; i < kRow1.size(); ++i)
        add(false, 0, kRow1[i], 10 + i * (w + 5), w);
    // The second row is shifted by half a key: 42 for a key 64 wide.
    const int left2 = Round(w * 0.5 + 10);
    for (int i = 0; i < kRow2.size(); ++i)
        add(false, 1, kRow2[i], left2 + i * (w + 5), w);
    // The letters start one key in and fill slots 1 to 7; Enter takes slot 8 and reaches one key
    // width further.
    for (int i = 0; i < kRow3.size(); ++i)
        add(false, 2, kRow3[i], 10 + (i + 1) * (w + 5), w);
    add(false, 2, TKeyboardOneKey::CodeEnter, 10 + 8 * (w + 5), 2 * w);
    // The bottom row starts one key and a gap after the second row, at 111 when w is 64. Space is
    // three keys wide, from 249 to 441, so the next key starts at 446 after the usual gap of 5.
    const int start = left2 + w + 5;
    add(false, 3, TKeyboardOneKey::CodeNational, start, w);
    add(false, 3, TKeyboardOneKey::CodeShift, start + w + 5, w);
    add(false, 3, TKeyboardOneKey::CodeSpace, start + 2 * w + 10, 3 * w);
    add(false, 3, TKeyboardOneKey::CodeSymbols, start + 5 * w + 15, w);
    add(false, 3, TKeyboardOneKey::CodeSemicolon, start + 6 * w + 20, w);
    add(false, 3, TKeyboardOneKey::CodeOtherMark, start + 7 * w + 25, w);
    // The 30 is 10 on each side and two gaps of 5. A pad 205 wide gives keys of 58 at 10, 73 and
    // 136.
    const int n = Round((pnlNumPad->width() - 30) / 3.0);
    const int columns[3] = {10, n + 15, 2 * n + 20};
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < 3; ++i)
            add(true, row, kNumRows[row][i], columns[i], n);
    return places;
}

// The keys are deleted at once, so pointers obtained earlier from the rows or from KeyByCode must
// not be used afterwards. The lists are cleared as well, since qDeleteAll leaves the dead pointers
// in them.
void TFrameTouchKeybrd::FreeKeys() {
    for (auto* rows : {FMainRows, FNumRows})
        for (int row = 0; row < 4; ++row) {
            qDeleteAll(rows[row]);
            rows[row].clear();
        }
}

// The new keys start in upper case with the symbol and national states off, whatever the old ones
// had; the target is kept. The scheme is applied last because a new key starts out light.
void TFrameTouchKeybrd::SetLayout(int layout) {
    FLayout = layout;
    FreeKeys();
    PlacePads();
    const QString layoutName = GetLayoutName(layout);
    for (const TKeyPlace& place : KeyPlaces()) {
        QWidget* pad = place.NumPad ? pnlNumPad : pnlMainPad;
        const QRect& g = place.Geometry;
        auto* key = new TKeyboardOneKey(pad, g.height(), g.width(), g.top(), g.left(), FTime);
        key->SetKeyLayout(layout);
        key->SetKeyCode(place.Code);
        key->setObjectName(QStringLiteral("key%1").arg(place.Code));
        // Typing hangs on the press handler, so a character appears at once and not after the
        // release delay.
        key->SetOnPress([this](TKeyboardOneKey* pressed, int code, const QString& text) {
            KeyPressed(pressed, code, text);
        });
        switch (place.Code) {
        case TKeyboardOneKey::CodeNational:
            key->SetToggleKey(true);
            key->SetCaption(layoutName);
            // The key has shown itself in its constructor and must be hidden explicitly. It still
            // keeps its entry in the row, so the keys after it match their places.
            key->setVisible(!layoutName.isEmpty());
            break;
        case TKeyboardOneKey::CodeShift:
        case TKeyboardOneKey::CodeSymbols:
            key->SetToggleKey(true);
            break;
        default:
            break;
        }
        (place.NumPad ? FNumRows : FMainRows)[place.Row].append(key);
    }
    SetColourScheme(FColourScheme);
}

// Moves the existing keys and so keeps their states, unlike SetLayout. The n-th key of a row takes
// the n-th place listed for that row. Before the first SetLayout the rows are empty and the size
// check skips each place.
void TFrameTouchKeybrd::PlaceKeys() {
    PlacePads();
    int main[4] = {0, 0, 0, 0};
    int num[4] = {0, 0, 0, 0};
    for (const TKeyPlace& place : KeyPlaces()) {
        QList<TKeyboardOneKey*>& row = (place.NumPad ? FNumRows : FMainRows)[place.Row];
        int& next = (place.NumPad ? num : main)[place.Row];
        if (next < row.size())
            row[next++]->setGeometry(place.Geometry);
    }
}

void TFrameTouchKeybrd::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    PlaceKeys();
}

void TFrameTouchKeybrd::SetColourScheme(int scheme) {
    FColourScheme = scheme;
    for (auto* rows : {FMainRows, FNumRows})
        for (int row = 0; row < 4; ++row)
            for (TKeyboardOneKey* key : rows[row])
                key->SetColourScheme(scheme);
    TouchScreen::PaintPanels(scheme, {this, pnlMainPad, pnlNumPad}, {});
}

// The first key can speak for the pad because FlipLetterState gives the same state to each key of
// the letter rows.
int TFrameTouchKeybrd::GetCaseState() const {
    return FMainRows[0].isEmpty() ? 0 : FMainRows[0].first()->CaseState();
}

void TFrameTouchKeybrd::SetCaseState(int state) {
    if (state != GetCaseState())
        FlipLetterState(TKeyboardOneKey::CodeShift);
}

TKeyboardOneKey* TFrameTouchKeybrd::KeyByCode(int code) const {
    for (auto* rows : {FMainRows, FNumRows})
        for (int row = 0; row < 4; ++row)
            for (TKeyboardOneKey* key : rows[row])
                if (key->KeyCode() == code)
                    return key;
    return nullptr;
}

// Setting one kind of target drops the other, so at most one is active. The targets are held in
// QPointers, which turn null when the widget is deleted; later presses then type nothing.
void TFrameTouchKeybrd::SetTarget(QLineEdit* edit) {
    FTargetGrid = nullptr;
    FTargetColumn = -1;
    FTargetEdit = edit;
}

void TFrameTouchKeybrd::SetTarget(TGridView* grid, int column) {
    FTargetEdit = nullptr;
    FTargetGrid = grid;
    FTargetColumn = column;
}

QLineEdit* TFrameTouchKeybrd::TargetEdit() const {
    return FTargetEdit;
}

TGridView* TFrameTouchKeybrd::TargetGrid() const {
    return FTargetGrid;
}

void TFrameTouchKeybrd::ClearTarget() {
    FTargetEdit = nullptr;
    FTargetGrid = nullptr;
    FTargetColumn = -1;
}

// Keys of the letter pad that are not letters take the state too, without effect on their text.
// Any code other than Shift or symbols flips the national state. Without keys there is nothing to
// flip.
void TFrameTouchKeybrd::FlipLetterState(int code) {
    if (FMainRows[0].isEmpty())
        return;
    // Every key takes the state the first key flips to, so the pad never
    // ends up half in one state and half in the other.
    const TKeyboardOneKey* first = FMainRows[0].first();
    const int state = code == TKeyboardOneKey::CodeShift     ? first->CaseState()
                      : code == TKeyboardOneKey::CodeSymbols ? first->SymbolState()
                                                             : first->NationalState();
    const int flipped = state == 0 ? 1 : 0;
    for (int row = 0; row < 4; ++row)
        for (TKeyboardOneKey* key : FMainRows[row])
            switch (code) {
            case TKeyboardOneKey::CodeShift:
                key->SetCaseState(flipped);
                break;
            case TKeyboardOneKey::CodeSymbols:
                key->SetSymbolState(flipped);
                break;
            default:
                key->SetNationalState(flipped);
                break;
            }
}

// The state keys return before the typing, so their captions, such as "Shift" or "PL", do not end
// up in the target. Enter and keys without a code are ignored. Backspace goes on with its caption
// as text, and the typing methods recognise it by its code.
void TFrameTouchKeybrd::KeyPressed(TKeyboardOneKey*, int code, const QString& text) {
    switch (code) {
    case 0:
    case TKeyboardOneKey::CodeEnter:
        return;
    case TKeyboardOneKey::CodeShift:
    case TKeyboardOneKey::CodeSymbols:
    case TKeyboardOneKey::CodeNational:
        FlipLetterState(code);
        return;
    default:
        break;
    }
    if (FTargetEdit)
        TypeIntoEdit(code, text);
    else if (FTargetGrid)
        TypeIntoGrid(code, text);
}

// Works at the end of the text, wherever the cursor stands. A key without text, such as a letter
// lacking a national form, changes nothing, and neither does a key pressed when the edit is full.
void TFrameTouchKeybrd::TypeIntoEdit(int code, const QString& text) {
    QLineEdit* edit = FTargetEdit;
    const QString current = edit->text();
    if (code == TKeyboardOneKey::CodeBackspace) {
        if (!current.isEmpty())
            edit->setText(current.chopped(1));
        return;
    }
    if (text.isEmpty() || current.size() >= edit->maxLength())
        return;
    QString next = current + text;
    // A numbers-only edit (one with a validator) takes only what it accepts.
    if (const QValidator* validator = edit->validator()) {
        int position = int(next.size());
        // setText does not consult the validator, hence the check here. Intermediate results pass,
        // otherwise a number could not be begun with a minus sign. The validator may alter the
        // text it is given, and the altered text is what gets written.
        if (validator->validate(next, position) == QValidator::Invalid)
            return;
    }
    edit->setText(next);
}

// The column is checked against the source model at each press, as the model may have changed
// since the target was set. Percent signs are taken out of the present filter before the edit:
// "%AB%" followed by C becomes "ABC". Backspace on an empty filter leaves it empty.
void TFrameTouchKeybrd::TypeIntoGrid(int code, const QString& text) {
    TGridView* grid = FTargetGrid;
    QAbstractItemModel* source = grid->SourceModel();
    if (!source || FTargetColumn < 0 || FTargetColumn >= source->columnCount())
        return;
    QString value = grid->FilterText(FTargetColumn);
    value.remove(QLatin1Char('%'));
    if (code == TKeyboardOneKey::CodeBackspace)
        value.chop(1);
    else
        value += text;
    grid->SetFilterText(FTargetColumn, value);
}
