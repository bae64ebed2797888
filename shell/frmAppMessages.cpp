/*
 * Shows the application's message boxes through one dialog class: BuildLayout creates the pictures
 * and buttons for every kind, and ApplyKind leaves visible what the given kind needs and sets
 * title and size. Error, info, warning and question boxes go through RunModal, which blocks until
 * the user answers. A timed notice is placed over a window, shown without blocking and closed by
 * its timer, which also posts an event to the registered touch screen window. A box deletes itself
 * on closing, so it is held through a QPointer.
 */
#include "frmAppMessages.h"

#include "uMessageTexts.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The QPointer turns null when the registered window is destroyed, so no event is posted to a dead
// object.
QPointer<QObject>& TouchScreenReference() {
    static QPointer<QObject> reference;
    return reference;
}

// Positions follow the designed rule "to the nearest integer, a half to the
// even neighbour", so 188.5 gives 188.
int RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which by default sends halves to the even
    // neighbour; std::round would turn 188.5 into 189.
    return static_cast<int>(std::nearbyint(value));
}

constexpr int kPictureWidth = 73;
constexpr int kPictureSize = 32;
constexpr int kSpacerWidth = 10;

QLabel* MakePicture(QWidget* parent, const char* name, QStyle::StandardPixmap pixmap) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedWidth(kPictureWidth);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(parent->style()->standardIcon(pixmap).pixmap(kPictureSize, kPictureSize));
    // All pictures start hidden and a hidden label takes no room in a layout, so the one ApplyKind
    // shows stands alone at the left edge.
    label->hide();
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(TFormAppMessages::ButtonWidth, TFormAppMessages::ButtonHeight);
    return button;
}

int RunModal(TFormAppMessages::TKind kind, const QString& text) {
    QPointer<TFormAppMessages> box =
        new TFormAppMessages(kind, text, false, TFormAppMessages::FindMainWindow());
    // exec() frees the box on return (it deletes on close).
    const int result = box->exec();
    // Lets waiting events, such as repaints of the windows under the box, run before the caller
    // goes on. Other handlers may run here as well, so a caller must expect its own state to
    // change during the call.
    QCoreApplication::processEvents();
    return result;
}

} // namespace

// Passing null removes the registration.
void SetTouchScreenWindow(QObject* window) {
    TouchScreenReference() = window;
}

QObject* TouchScreenWindow() {
    return TouchScreenReference().data();
}

void PostTouchScreenReturn() {
    // The event is queued and handled later from the event loop, not inside this call; Qt deletes
    // it after delivery. With no window registered nothing is posted.
    if (QObject* window = TouchScreenWindow())
        QCoreApplication::postEvent(window, new QEvent(kTouchScreenReturnEvent));
}

TFormAppMessages::TFormAppMessages(TKind kind, const QString& text, bool big, QWidget* parent)
    : QDialog(parent), FKind(kind) {
    setObjectName(QStringLiteral("FormAppMessages"));
    // The language holder installs the window translator; make sure it exists before the first tr().
    TFormResources::GetInstance();
    setAttribute(Qt::WA_DeleteOnClose);
    // Dialog border without border icons; always above the scale windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // The order matters: ApplyKind shows, hides and moves the widgets BuildLayout creates, and
    // derives the notice's font from the label, which takes it from the dialog.
    BuildLayout();
    LblText->setText(text);
    ApplyKind(big);
}

void TFormAppMessages::BuildLayout() {
    auto* upper = new QWidget(this);
    upper->setObjectName(QStringLiteral("PanelUpper"));
    // A plain child widget does not fill its background by itself, so the white colour would not
    // show without this.
    upper->setAutoFillBackground(true);
    QPalette white = upper->palette();
    white.setColor(QPalette::Window, Qt::white);
    upper->setPalette(white);

    FImgQuestion = MakePicture(upper, "ImgQuestion", QStyle::SP_MessageBoxQuestion);
    FImgWarning = MakePicture(upper, "ImgWarning", QStyle::SP_MessageBoxWarning);
    FImgError = MakePicture(upper, "ImgError", QStyle::SP_MessageBoxCritical);
    FImgSave = MakePicture(upper, "ImgSave", QStyle::SP_DialogSaveButton);
    FImgInfo = MakePicture(upper, "ImgInfo", QStyle::SP_MessageBoxInformation);

    LblText = new QLabel(upper);
    LblText->setObjectName(QStringLiteral("LblText"));
    LblText->setWordWrap(true);
    LblText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Text with angle brackets is shown as written instead of being read as rich text.
    LblText->setTextFormat(Qt::PlainText);

    auto* upperLayout = new QHBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, kSpacerWidth, 0);
    upperLayout->setSpacing(0);
    for (QLabel* picture : {FImgQuestion, FImgWarning, FImgError, FImgSave, FImgInfo})
        upperLayout->addWidget(picture);
    upperLayout->addSpacing(kSpacerWidth);
    upperLayout->addWidget(LblText, 1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(PanelHeight);
    auto* line = new QFrame(Panel1);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The panel clips whatever part of the line is wider than the box.
    line->setGeometry(0, 0, BigWidth, 2);

    // The buttons sit in no layout; ApplyKind moves them by hand once the width is known.
    BtnYes = MakeButton(Panel1, "BtnYes", tr("Yes"));
    BtnOk = MakeButton(Panel1, "BtnOk", tr("Ok"));
    BtnNo = MakeButton(Panel1, "BtnNo", tr("No"));
    // The value given to done is what exec returns to RunModal.
    connect(BtnYes, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnNo, &QPushButton::clicked, this, [this] { done(mrNo); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(upper, 1);
    layout->addWidget(Panel1);

    TimerClose = new QTimer(this);
    TimerClose->setObjectName(QStringLiteral("TimerClose"));
    TimerClose->setSingleShot(true);
    connect(TimerClose, &QTimer::timeout, this, &TFormAppMessages::TimerCloseTimer);
}

void TFormAppMessages::ApplyKind(bool big) {
    int width = DesignedWidth;
    int height = DesignedHeight;
    QLabel* picture = nullptr;
    // A new kind needs a case here that sets a picture, because the pointer is used right after
    // the switch.
    switch (FKind) {
    case TKind::Error:
        setWindowTitle(strtxtFormAppMesssages001());
        picture = FImgError;
        break;
    case TKind::Info:
        setWindowTitle(strtxtFormAppMesssages002());
        picture = FImgInfo;
        break;
    case TKind::Timed:
        setWindowTitle(strtxtFormAppMesssages002());
        picture = FImgSave;
        break;
    case TKind::Question:
        setWindowTitle(strtxtFormAppMesssages003());
        picture = FImgQuestion;
        break;
    case TKind::Warning:
        setWindowTitle(strtxtFormAppMesssages004());
        picture = FImgWarning;
        break;
    }
    picture->show();

    const int buttonTop = (PanelHeight - ButtonHeight) / 2;
    // A timed notice has no buttons, so the whole panel goes. Only this kind looks at big; the
    // others keep the designed size.
    if (FKind == TKind::Timed) {
        Panel1->hide();
        QFont font = LblText->font();
        font.setBold(true);
        if (big) {
            width = BigWidth;
            height = BigHeight;
            font.setPointSize(18);
            QPalette red = LblText->palette();
            red.setColor(QPalette::WindowText, Qt::red);
            LblText->setPalette(red);
        } else {
            height = TimedHeight;
        }
        LblText->setFont(font);
    } else if (FKind == TKind::Question) {
        BtnOk->hide();
        // The inner edges of Yes and No lie 10 pixels to either side of the middle, which leaves
        // 20 between them. A width of 377 puts the middle at 188.
        const int middle = RoundHalfEven(width / 2.0);
        BtnYes->move(middle - ButtonWidth - 10, buttonTop);
        BtnNo->move(middle + 10, buttonTop);
        // Enter answers Yes.
        BtnYes->setDefault(true);
    } else {
        BtnYes->hide();
        BtnNo->hide();
        BtnOk->move(RoundHalfEven(width / 2.0 - ButtonWidth / 2.0), buttonTop);
        BtnOk->setDefault(true);
    }
    // Fixing the size here, still within the constructor, gives PlaceOver a final size to centre.
    setFixedSize(width, height);
}

void TFormAppMessages::StartCloseTimer(int ms) {
    // Starting a running timer again restarts it with the new time.
    TimerClose->start(ms);
}

void TFormAppMessages::PlaceOver(const QWidget* ownerForm) {
    // Without an owner the box is left where the window system puts it.
    if (!ownerForm)
        return;
    // An MDI child lives in its main window's client area: its place on the
    // screen comes from mapping its own corner, whatever lies above it.
    const QRect owner = ownerForm->isWindow()
                            ? ownerForm->frameGeometry()
                            : QRect(ownerForm->mapToGlobal(QPoint(0, 0)), ownerForm->size());
    // The window's outer size counts, as for the owner: create the native
    // window first so its frame is known.
    winId();
    const QSize own = frameGeometry().size();
    // An owner 1000 wide with its left edge at 100 and a box 377 wide give 500 - 188.5 = 311.5,
    // rounded to 312, so the box starts at 412. A box wider than its owner gives a negative offset
    // and sticks out on both sides.
    const int dx = RoundHalfEven(owner.width() / 2.0 - own.width() / 2.0);
    const int dy = RoundHalfEven(owner.height() / 2.0 - own.height() / 2.0);
    move(owner.left() + dx, owner.top() + dy);
}

// A visible main window wins at once; otherwise the first hidden one found is returned, or null
// when there is none, and the box then has no parent.
QWidget* TFormAppMessages::FindMainWindow() {
    QWidget* hidden = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow*>(widget))
            continue;
        if (widget->isVisible())
            return widget;
        if (!hidden)
            hidden = widget;
    }
    return hidden;
}

void TFormAppMessages::reject() {
    // Escape and the window's close request both end here. Returning without done keeps a timed
    // notice open, so the user cannot dismiss it before its time; for the other kinds closing
    // counts as mrCancel.
    if (FKind == TKind::Timed && !FClosingByTimer)
        return;
    done(mrCancel);
}

void TFormAppMessages::TimerCloseTimer() {
    TimerClose->stop();
    PostTouchScreenReturn();
    // The flag must be set before close, which calls reject on a visible dialog; without it reject
    // would refuse and the notice would stay.
    FClosingByTimer = true;
    close();
}

void ShowErrorMessage(const QString& text) {
    RunModal(TFormAppMessages::TKind::Error, text);
}

void ShowInfoMessage(const QString& text) {
    RunModal(TFormAppMessages::TKind::Info, text);
}

void ShowWarningMessage(const QString& text) {
    RunModal(TFormAppMessages::TKind::Warning, text);
}

bool ShowQuestionMessage(const QString& text) {
    // No and closing the box both give false; only Yes gives true.
    return RunModal(TFormAppMessages::TKind::Question, text) == TFormAppMessages::mrYes;
}

QPointer<TFormAppMessages> ShowTimedMessage(QWidget* ownerForm, const QString& text, bool big, int ms) {
    QPointer<TFormAppMessages> notice =
        new TFormAppMessages(TFormAppMessages::TKind::Timed, text, big, TFormAppMessages::FindMainWindow());
    // Placed before it is shown, so the notice does not appear elsewhere first and jump.
    notice->PlaceOver(ownerForm);
    notice->StartCloseTimer(ms);
    notice->show();
    // Gives the notice a chance to paint even if the caller goes straight into long work. Its
    // timer also fires only while events are processed, so a caller that blocks them keeps the
    // notice up longer than ms.
    QCoreApplication::processEvents();
    // The pointer becomes null once the notice is gone, so a caller must test it before each use.
    return notice;
}
