/*
 * Lets the user edit one plain text per scale and move it between the editor, the database and
 * text files. The scale box drives the page: a change of its selection reloads the editor, and a
 * save stores the editor's text under the scale selected at that moment. FillScales has to run
 * first, as it fills the box and connects its change signal. The editor holds the page's only copy
 * of the text, so a refresh, a scale change or a file load replaces what was typed.
 */
#include "frmWeightingListNotepad.h"

#include "cItemNotepad.h"
#include "cManagerScales.h"
#include "cManagerWeightingList.h"
#include "frmAppMessages.h"
#include "uCodePage.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStyle>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The pattern stays outside tr(), so a translation can change the words but not the "(*.txt)" the
// dialogs filter by.
QString FileFilter() {
    return TWeightingListNotepadPage::tr("Text file") + QStringLiteral(" (*.txt)");
}

// A text file as the user may have it: UTF-8 when the bytes are valid
// UTF-8, else the installation's code page.
QString DecodeTextFile(const QByteArray& bytes) {
    // hasError() is meaningful only after decode() has seen the bytes, and one bad sequence sends
    // the whole file to the code page. For example, byte E9 followed by a plain ASCII letter is
    // not valid UTF-8, while a file of pure ASCII passes as UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? TCodePage::ToUnicode(bytes) : text;
}

// The installation's code page, unless it cannot hold every character:
// then UTF-8, so nothing written is lost.
QByteArray EncodeTextFile(const QString& text) {
    // One character outside the code page switches the entire text to UTF-8; the two encodings are
    // never mixed in a file, which DecodeTextFile relies on as it picks one for all bytes.
    bool allRepresented = false;
    const QByteArray bytes = TCodePage::FromUnicode(text, &allRepresented);
    return allRepresented ? bytes : text.toUtf8();
}

} // namespace

TWeightingListNotepadPage::TWeightingListNotepadPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tsWgtNotepad"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    barNotepad = new QToolBar(this);
    barNotepad->setObjectName(QStringLiteral("barNotepad"));
    barNotepad->setIconSize(QSize(16, 16));
    cmbNotepadScale = new QComboBox(barNotepad);
    cmbNotepadScale->setObjectName(QStringLiteral("cmbNotepadScale"));
    cmbNotepadScale->setMinimumContentsLength(12);
    barNotepad->addWidget(cmbNotepadScale);
    // Actions are created without text; RetranslateUi supplies it, so that a language change can
    // replace it later.
    auto add = [this](const char* name, QStyle::StandardPixmap icon,
                      void (TWeightingListNotepadPage::*slot)()) {
        QAction* action = barNotepad->addAction(style()->standardIcon(icon), QString());
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    actNotepadRefresh = add("actNotepadRefresh", QStyle::SP_BrowserReload,
                            &TWeightingListNotepadPage::actNotepadRefreshExecute);
    actNotepadSaveDB = add("actNotepadSaveDB", QStyle::SP_DialogSaveButton,
                           &TWeightingListNotepadPage::actNotepadSaveDBExecute);
    barNotepad->addSeparator();
    actNotepadLoad =
        add("actNotepadLoad", QStyle::SP_DialogOpenButton, &TWeightingListNotepadPage::actNotepadLoadExecute);
    actNotepadSaveFile = add("actNotepadSaveFile", QStyle::SP_DriveFDIcon,
                             &TWeightingListNotepadPage::actNotepadSaveFileExecute);
    layout->addWidget(barNotepad);
    reNotepad = new QPlainTextEdit(this);
    reNotepad->setObjectName(QStringLiteral("reNotepad"));
    layout->addWidget(reNotepad, 1);
    // textChanged also fires for SetText, so database and file texts pass the same length check as
    // typing.
    connect(reNotepad, &QPlainTextEdit::textChanged, this, &TWeightingListNotepadPage::EnforceMaxLength);
    // Has to come after the actions and the scale box exist, because it uses them without a null
    // check.
    RetranslateUi();
}

void TWeightingListNotepadPage::RetranslateUi() {
    actNotepadRefresh->setText(tr("Refresh"));
    actNotepadSaveDB->setText(tr("Save"));
    actNotepadLoad->setText(tr("Load from file"));
    actNotepadSaveFile->setText(tr("Save to file"));
    cmbNotepadScale->setToolTip(tr("Scale"));
}

void TWeightingListNotepadPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

// The excess is cut from the end, wherever the insertion was: one letter typed at the front of a
// full 4500-character text pushes out the last one. Length is counted in UTF-16 units, so a
// character outside the basic plane, such as an emoji, counts as two.
void TWeightingListNotepadPage::EnforceMaxLength() {
    const QString text = reNotepad->toPlainText();
    if (text.size() <= MaxLength)
        return;
    // Without the blocker, setPlainText would emit textChanged and call this slot again from
    // within itself.
    const QSignalBlocker blocker(reNotepad);
    reNotepad->setPlainText(text.left(MaxLength));
    // setPlainText puts the cursor at the start; moving it to the end lets the user see where the
    // text was cut.
    reNotepad->moveCursor(QTextCursor::End);
}

void TWeightingListNotepadPage::FillScales() {
    // While the box is refilled, clear() and the first addItem change the index, and each change
    // would load a notepad. Disconnecting prevents that, and also keeps a repeated FillScales from
    // connecting the refresh twice.
    disconnect(cmbNotepadScale, nullptr, this, nullptr);
    cmbNotepadScale->clear();
    for (const auto& scale : TManagerScales::GetInstance()->GetScales())
        cmbNotepadScale->addItem(scale->Name(), scale->Id());
    cmbNotepadScale->setCurrentIndex(cmbNotepadScale->count() > 0 ? 0 : -1);
    connect(cmbNotepadScale, &QComboBox::currentIndexChanged, this,
            &TWeightingListNotepadPage::actNotepadRefreshExecute);
    // The signal was off during filling, so the first scale's text is loaded here by hand; with no
    // scales this empties the editor.
    actNotepadRefreshExecute();
}

// After FillScales, a changed index triggers the reload through the box's signal. Choosing the
// scale already selected emits nothing, so the editor's text stays as it is.
void TWeightingListNotepadPage::SelectScale(qint32 idScale) {
    const int index = cmbNotepadScale->findData(idScale);
    if (index >= 0)
        cmbNotepadScale->setCurrentIndex(index);
}

qint32 TWeightingListNotepadPage::CurrentScaleId() const {
    // With nothing selected the data is an invalid variant and toInt() gives 0, which refresh and
    // save both treat as "no scale".
    return cmbNotepadScale->currentData().toInt();
}

QString TWeightingListNotepadPage::Text() const {
    return reNotepad->toPlainText();
}

void TWeightingListNotepadPage::SetText(const QString& text) {
    reNotepad->setPlainText(text);
}

void TWeightingListNotepadPage::actNotepadRefreshExecute() {
    const qint32 idScale = CurrentScaleId();
    TItemNotepadList notepads;
    if (idScale > 0)
        TManagerWeightingList::GetInstance()->LoadNotepads(0, idScale, notepads);
    // Only the first notepad returned counts; no scale or no stored notepad leaves the editor
    // empty rather than showing the previous scale's text.
    SetText(notepads.isEmpty() ? QString() : notepads.first()->ValueStr());
}

void TWeightingListNotepadPage::actNotepadSaveDBExecute() {
    const qint32 idScale = CurrentScaleId();
    if (idScale <= 0)
        return;
    TItemNotepad notepad;
    notepad.SetValueStr(Text().left(MaxLength));
    notepad.SetIdScale(idScale);
    notepad.SetIsModified(true);
    TResultRec result;
    TManagerWeightingList::GetInstance()->SaveNotepad(true, notepad, result);
    // A failure without a reason in Info still gets a general message, so it does not pass
    // unnoticed.
    if (!result.IsOk)
        ShowWarningMessage(result.Info.isEmpty() ? tr("The notepad was not saved.") : result.Info);
}

bool TWeightingListNotepadPage::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowWarningMessage(tr("The file %1 could not be read: %2").arg(fileName, file.errorString()));
        return false;
    }
    const QString text = DecodeTextFile(file.readAll());
    // Measured after decoding, so characters are compared and not bytes. A text of 5000 characters
    // gives the message with 5000 and 4500, and its last 500 are dropped.
    if (text.size() > MaxLength)
        ShowWarningMessage(tr("The file holds %1 characters; the notepad keeps the first %2.")
                               .arg(text.size())
                               .arg(MaxLength));
    // Only the editor changes here; the database keeps its old text until the save action runs.
    SetText(text.left(MaxLength));
    return true;
}

bool TWeightingListNotepadPage::SaveToFile(const QString& fileName) {
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the target only in commit(). The
    // conditions run left to right and stop at the first failure, so an existing file keeps its
    // content when opening or writing fails.
    if (!file.open(QIODevice::WriteOnly) || file.write(EncodeTextFile(Text())) < 0 || !file.commit()) {
        ShowWarningMessage(tr("The file %1 could not be written: %2").arg(fileName, file.errorString()));
        return false;
    }
    return true;
}

void TWeightingListNotepadPage::actNotepadLoadExecute() {
    const QString fileName = QFileDialog::getOpenFileName(this, tr("Load"), QString(), FileFilter());
    // An empty name means the dialog was cancelled.
    if (!fileName.isEmpty())
        LoadFromFile(fileName);
}

void TWeightingListNotepadPage::actNotepadSaveFileExecute() {
    // The dialog asks before an existing file is replaced.
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Save"), QString(), FileFilter());
    if (!fileName.isEmpty())
        SaveToFile(fileName);
}
