/*
 * Drives a label, a bar and an optional Cancel button from a loop on the main thread. The loop
 * calls StepIt, which moves the bar and hands its text to ShowText; that sets the label, shows the
 * window and processes events, so a click on Cancel can set FCancelled before the call returns. A
 * window built as shared stays reachable through a static QPointer until it is destroyed. Closing
 * a window deletes it, so it must be created with new.
 */
#include "frmProgress.h"

#include "frmAppMessages.h"
#include "uMessageTexts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The QPointer turns null when its window is destroyed, so Shared() never returns a dangling
// pointer.
QPointer<TFormProgress>& SharedReference() {
    static QPointer<TFormProgress> reference;
    return reference;
}
} // namespace

TFormProgress::TFormProgress(QWidget* owner, const QString& caption, int max, bool isShared, bool canCancel,
                             bool withSystemMenu)
    : QDialog(owner ? owner : TFormAppMessages::FindMainWindow()), FIsShared(isShared) {
    setObjectName(QStringLiteral("FormProgress"));
    TFormResources::GetInstance(); // window translator in place before the first tr()
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint drops the default title bar buttons, so a close button appears only when
    // withSystemMenu adds it.
    Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowMinMaxButtonsHint | Qt::WindowStaysOnTopHint;
    if (withSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowTitle(strtxtPleaseWaitInfo());

    LblCaption = new QLabel(this);
    LblCaption->setObjectName(QStringLiteral("LblCaption"));
    LblCaption->setWordWrap(true);
    PbProgress = new QProgressBar(this);
    PbProgress->setObjectName(QStringLiteral("PbProgress"));
    PbProgress->setRange(0, max);
    // A new QProgressBar stands one below its minimum; starting at 0 lets the first step of 1
    // reach 1.
    PbProgress->setValue(0);
    BtnCancel = new QPushButton(this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setVisible(canCancel);
    BtnCancel->setEnabled(canCancel);
    connect(BtnCancel, &QPushButton::clicked, this, &TFormProgress::ActCancelExecute);

    auto* buttonRow = new QHBoxLayout();
    buttonRow->addStretch();
    buttonRow->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblCaption);
    layout->addWidget(PbProgress);
    layout->addLayout(buttonRow);
    setMinimumWidth(380);

    // Must be set before RetranslateUi, which fills the label with the translated default unless
    // the caption is custom.
    FCustomCaption = !caption.isEmpty();
    if (FCustomCaption) {
        LblCaption->setText(caption);
        FBaseCaption = caption;
    }
    RetranslateUi();

    if (FIsShared)
        SharedReference() = this;
    QCoreApplication::processEvents();
}

TFormProgress::~TFormProgress() {
    // For a shared window the reference is still set here, so Shared() inside the callback can
    // return this window.
    if (OnDestroy)
        OnDestroy(this);
    // A newer shared window may hold the reference by now and must keep it.
    if (FIsShared && SharedReference() == this)
        SharedReference() = nullptr;
}

TFormProgress* TFormProgress::Shared() {
    return SharedReference().data();
}

void TFormProgress::SetMax(int value) {
    PbProgress->setMaximum(value);
}

void TFormProgress::SetStep(int value) {
    FStep = value;
}

int TFormProgress::Position() const {
    return PbProgress->value();
}

int TFormProgress::Max() const {
    return PbProgress->maximum();
}

void TFormProgress::ShowText(const QString& text) {
    LblCaption->setText(FBaseCaption + QLatin1Char(' ') + text);
    show();
    QCoreApplication::processEvents();
}

void TFormProgress::StepIt(bool useBarStep, const QString& text) {
    // At position 98 with step 5 and maximum 100, next is 103: the bar restarts at 0 with
    // useBarStep and stops at 100 without. QProgressBar ignores values outside its range, so 103
    // itself would leave it at 98.
    const int next = PbProgress->value() + FStep;
    if (useBarStep)
        PbProgress->setValue(next > PbProgress->maximum() ? PbProgress->minimum() : next);
    else
        PbProgress->setValue(qMin(next, PbProgress->maximum()));
    ShowText(text);
}

void TFormProgress::closeEvent(QCloseEvent* event) {
    PostTouchScreenReturn();
    QDialog::closeEvent(event);
}

void TFormProgress::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormProgress::RetranslateUi() {
    BtnCancel->setText(tr("Cancel"));
    if (FCustomCaption)
        return;
    // The designed caption follows the language, with any step text kept.
    const QString old = FBaseCaption;
    FBaseCaption = tr("PLEASE WAIT . . .");
    // With the old caption "PLEASE WAIT . . ." a label ending in " 7" keeps that " 7" behind the
    // new caption. During construction both label and old caption are empty, so the first branch
    // fills the label.
    const QString shown = LblCaption->text();
    if (shown == old)
        LblCaption->setText(FBaseCaption);
    else if (shown.startsWith(old + QLatin1Char(' ')))
        LblCaption->setText(FBaseCaption + shown.mid(old.size()));
}

void TFormProgress::keyPressEvent(QKeyEvent* event) {
    // Esc would only hide the window while its loop goes on; Cancel is the way out.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormProgress::ActCancelExecute() {
    FCancelled = true;
    QCoreApplication::processEvents();
}
