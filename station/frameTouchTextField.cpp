/*
 * Shows a captioned line edit in large type with on-screen OK and X keys beside it and up to two
 * extra keys below. The constructor sizes the keys from the edit's height, and LayoutField places
 * everything again on each resize. Changes to the edit pass through ValueChanged, which moves the
 * cursor to the end and gives up the focus, except while SetText holds the FChanging flag.
 */
#include "frameTouchTextField.h"

#include "frameTouchKeyboard.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>

TFrameTouchTextField::TFrameTouchTextField(QWidget* parent, const QString& caption, bool showFirstExtraKey,
                                           ITimeSource* time)
    : QFrame(parent) {
    setObjectName(QStringLiteral("frameTouchTextField"));
    resize(906, 240);
    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setFocusPolicy(Qt::ClickFocus);
    lblCaptionMain = new QLabel(caption, pnlMain);
    lblCaptionMain->setObjectName(QStringLiteral("lblCaptionMain"));
    // Keeps Qt from reading markup in the caption; it appears exactly as given.
    lblCaptionMain->setTextFormat(Qt::PlainText);
    edtValue = new QLineEdit(pnlMain);
    edtValue->setObjectName(QStringLiteral("edtValue"));
    edtValue->setMaxLength(MaxTextLength);
    edtValue->setFocusPolicy(Qt::ClickFocus);
    for (QWidget* widget : {static_cast<QWidget*>(lblCaptionMain), static_cast<QWidget*>(edtValue)}) {
        QFont font = widget->font();
        font.setPointSize(TouchScreen::LargeFontSize);
        widget->setFont(font);
    }
    // Must follow the font change: the key sizes below are taken from the height the edit needs
    // for the large type.
    edtValue->adjustSize();
    connect(edtValue, &QLineEdit::textChanged, this, [this] { ValueChanged(); });

    // An edit 60 high gives keys of 64 by 130. The extra 4 pixels let the key stand out by 2 above
    // and below the edit.
    const int keyHeight = edtValue->height() + 4;
    const int keyWidth = 2 * edtValue->height() + 10;
    KeyOk = new TKeyboardOneKey(pnlMain, keyHeight, keyWidth, 0, 0, time);
    KeyOk->setObjectName(QStringLiteral("KeyOk"));
    KeyOk->SetKeyCode(TKeyboardOneKey::CodeOk);
    KeyX = new TKeyboardOneKey(pnlMain, keyHeight, keyWidth, 0, 0, time);
    KeyX->setObjectName(QStringLiteral("KeyX"));
    KeyX->SetKeyCode(TKeyboardOneKey::CodeX);
    // Clears the edit directly instead of through SetText, so ValueChanged runs as it does for
    // typing. Being a click handler, it runs when the key springs back.
    KeyX->SetOnClick([this](TKeyboardOneKey*, int, const QString&) { edtValue->clear(); });
    // Taken from the edit's width before LayoutField stretches it, and not recalculated later, so
    // the extra keys keep this width when the frame is resized.
    const int extraWidth = int(std::lround(edtValue->width() * 0.5));
    KeyExtra1 = new TKeyboardOneKey(pnlMain, keyHeight, extraWidth, 1, 1, time);
    KeyExtra2 = new TKeyboardOneKey(pnlMain, keyHeight, extraWidth, 1 + keyHeight + 10, 1, time);
    for (TKeyboardOneKey* key : {KeyExtra1, KeyExtra2}) {
        key->SetKeyCode(TKeyboardOneKey::CodeBlank);
        key->SetCaption(QStringLiteral("???"));
        key->SetOnClick([](TKeyboardOneKey*, int, const QString&) {});
    }
    KeyExtra1->setObjectName(QStringLiteral("KeyExtra1"));
    KeyExtra2->setObjectName(QStringLiteral("KeyExtra2"));
    KeyExtra1->setVisible(showFirstExtraKey);
    KeyExtra2->setVisible(false);
    // Both calls reach for the keys, the label and the edit, so they have to come after all of
    // these are created.
    SetColourScheme(0);
    LayoutField();
}

TFrameTouchTextField::~TFrameTouchTextField() = default;

// Spaces at either end are dropped from the result but stay in the edit.
QString TFrameTouchTextField::GetText() const {
    return edtValue->text().trimmed();
}

// textChanged is emitted during setText, so the flag is up at that moment and ValueChanged leaves
// the focus alone. The edit cuts text longer than MaxTextLength.
void TFrameTouchTextField::SetText(const QString& text) {
    FChanging = true;
    edtValue->setText(text);
    FChanging = false;
}

// The flag also keeps a text change set off by the focus move from entering here again.
void TFrameTouchTextField::ValueChanged() {
    if (FChanging)
        return;
    FChanging = true;
    edtValue->setCursorPosition(int(edtValue->text().size()));
    // Typing comes from the on-screen keys only.
    if (edtValue->hasFocus())
        pnlMain->setFocus();
    FChanging = false;
}

void TFrameTouchTextField::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    LayoutField();
}

// Each item is placed from the one before, so the order counts. At 906 wide the edit gets 362.4,
// rounded to 362, and starts at 272; OK follows at 654, 20 pixels after its end. The added 1 is
// needed because QRect's right and bottom name the last pixel inside. The caption is resized to
// its text before being centred, and its middle lies 50 pixels above the edit.
void TFrameTouchTextField::LayoutField() {
    pnlMain->setGeometry(rect());
    const int panelWidth = pnlMain->width();
    const int editWidth = int(std::lround(panelWidth * 0.4));
    const int editHeight = edtValue->height();
    edtValue->setGeometry((panelWidth - editWidth) / 2, (pnlMain->height() - editHeight) / 2, editWidth,
                          editHeight);
    lblCaptionMain->adjustSize();
    lblCaptionMain->move((panelWidth - lblCaptionMain->width()) / 2,
                         edtValue->y() - 50 - lblCaptionMain->height() / 2);
    KeyOk->move(edtValue->geometry().right() + 1 + 20, edtValue->y() - 2);
    KeyX->move(KeyOk->geometry().right() + 1 + 20, KeyOk->y());
    KeyExtra1->move((panelWidth - KeyExtra1->width()) / 2, KeyOk->geometry().bottom() + 1 + 10);
    KeyExtra2->setGeometry((panelWidth - KeyExtra1->width()) / 2, KeyExtra1->geometry().bottom() + 1 + 20,
                           KeyExtra1->width(), KeyExtra1->height());
}

void TFrameTouchTextField::SetColourScheme(int scheme) {
    TouchScreen::PaintPanels(scheme, {this, pnlMain}, {lblCaptionMain});
    for (TKeyboardOneKey* key : {KeyOk, KeyX, KeyExtra1, KeyExtra2})
        key->SetColourScheme(scheme);
}
