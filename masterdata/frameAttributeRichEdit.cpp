/*
 * Edits a long text attribute, either as plain text or as formatted text stored as RTF. Plain text
 * goes through the item's normal binding. Formatted text bypasses it: LoadFormatted fills the
 * document from the RTF property, and each later change writes the RTF and its plain text back to
 * the item. Two flags keep that write-back quiet while a document is being loaded or nothing is
 * bound. The alignment and offset buttons change the document, and their changes reach the item by
 * the same route.
 */
#include "frameAttributeRichEdit.h"

#include "cItemDBBase.h"
#include "uDbTextCheck.h"
#include "uHelpFunctions.h"
#include "uRtfConverter.h"
#include "uTextFieldLength.h"
#include "uTextLengthLimit.h"
#include "uWindowFunctions.h"

#include <QGridLayout>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace {
const char* const kPlainProperty = "AttrValue";
const char* const kRtfProperty = "AttrValueRTF";

// Component sizes 2 and 3 get a taller editor; any other value gets the height of size 1.
int EditorHeightFor(int componentSize) {
    switch (componentSize) {
    case 2:
        return 80;
    case 3:
        return 100;
    default:
        return 50;
    }
}

QToolButton* SpeedButton(QWidget* parent, const QString& objectName, const QString& text,
                         const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFixedSize(23, 20);
    // A click on a button must not take the focus away from the text being formatted.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

TFormAttributeRichEdit::TFormAttributeRichEdit(QWidget* owner, int componentSize, bool isFormatted,
                                               TAttributeType* value)
    : TFormAncestorForAttribute(owner), IsFormatted(isFormatted) {
    setObjectName(QStringLiteral("FormAttributeRichEdit"));
    lblAttrName = new QLabel(this);
    lblAttrName->setObjectName(QStringLiteral("lblAttrName"));
    richEdit = new QTextEdit(this);
    richEdit->setObjectName(QStringLiteral("richEdit"));
    richEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of inserting a tab character.
    richEdit->setTabChangesFocus(true);
    richEdit->setFixedHeight(EditorHeightFor(componentSize));
    // Plain-text mode unless formatted; decides how the binding treats it.
    richEdit->setAcceptRichText(IsFormatted);

    auto* buttons = new QWidget(this);
    auto* grid = new QGridLayout(buttons);
    grid->setContentsMargins(1, 0, 0, 0);
    grid->setSpacing(1);
    btnJustLeft =
        SpeedButton(buttons, QStringLiteral("btnJustLeft"), QStringLiteral("\u2261"), tr("Align left"));
    btnJustCenter =
        SpeedButton(buttons, QStringLiteral("btnJustCenter"), QStringLiteral("\u2263"), tr("Centre"));
    btnUpCase = SpeedButton(buttons, QStringLiteral("btnUpCase"), QStringLiteral("x\u00B2"), tr("Raised"));
    btnDownCase =
        SpeedButton(buttons, QStringLiteral("btnDownCase"), QStringLiteral("x\u2082"), tr("Lowered"));
    btnUpCase->setCheckable(true);
    btnDownCase->setCheckable(true);
    grid->addWidget(btnJustLeft, 0, 0);
    grid->addWidget(btnUpCase, 0, 1);
    grid->addWidget(btnJustCenter, 1, 0);
    grid->addWidget(btnDownCase, 1, 1);
    grid->setRowStretch(2, 1);
    // The buttons are created for plain text too, only hidden, so the other methods can use them
    // without null checks.
    buttons->setVisible(IsFormatted);
    connect(btnJustLeft, &QToolButton::clicked, this, &TFormAttributeRichEdit::btnJustLeftClick);
    connect(btnJustCenter, &QToolButton::clicked, this, &TFormAttributeRichEdit::btnJustCenterClick);
    connect(btnUpCase, &QToolButton::clicked, this, &TFormAttributeRichEdit::btnUpCaseClick);
    connect(btnDownCase, &QToolButton::clicked, this, &TFormAttributeRichEdit::btnDownCaseClick);
    BuildCaptionLayout(lblAttrName, richEdit, buttons);

    // The binding knows no RTF: formatted text is held to its column here;
    // plain text by the binding, from the value's own limit.
    if (IsFormatted)
        TextLengthLimit::Apply(richEdit, TextFieldLength::LongText, [this](qsizetype length) {
            // Looked up on each call rather than captured, so the message goes to the item bound
            // at that moment. The error is reported for the RTF property, but the caption comes
            // from the plain one.
            TItemDBBase* item = BoundItem();
            if (item && item->OnBindError)
                item->OnBindError(
                    QString::fromLatin1(kRtfProperty),
                    TDbTextCheck::TooLongMessage(item->FieldCaption(QString::fromLatin1(kPlainProperty)),
                                                 length, TextFieldLength::LongText));
        });

    BoundValue = value;
    BindAttribute();
    PrepareEditor(richEdit, TKeyForwarding::None);
    ApplyComponentSize(componentSize, {lblAttrName, richEdit});
}

TFormAttributeRichEdit::~TFormAttributeRichEdit() {
    UnbindAttribute();
}

const char* TFormAttributeRichEdit::BoundPropertyName() const {
    return IsFormatted ? kRtfProperty : kPlainProperty;
}

bool TFormAttributeRichEdit::FocusEditor() {
    TWindowFunctions::SafeFocus(richEdit);
    return false;
}

// The ID is set to 0 in both cases. A cleared value ends up unmodified; a kept one counts as
// modified when it holds text, so a kept "abc" is marked and an empty string is not.
void TFormAttributeRichEdit::ResetValue(bool clearValues) {
    TItemDBBase* item = BoundItem();
    if (!item)
        return;
    item->SetId(0);
    if (clearValues && IsClearable()) {
        item->setProperty(kPlainProperty, QString());
        item->setProperty(kRtfProperty, QString());
        ShowValue();
        // Comes after ShowValue, so that refreshing the editor cannot leave the item marked as
        // modified.
        item->SetIsModified(false);
        return;
    }
    item->SetIsModified(!item->property(BoundPropertyName()).toString().isEmpty());
}

void TFormAttributeRichEdit::ShowValue() {
    TItemDBBase* item = BoundItem();
    if (!item)
        return;
    // SetControlValue works through the binding, which formatted text does not use, so that text
    // is loaded straight into the document.
    if (IsFormatted)
        LoadFormatted(item->property(kRtfProperty));
    else
        item->SetControlValue(kPlainProperty, item->property(kPlainProperty));
}

void TFormAttributeRichEdit::BindAttribute() {
    TItemDBBase* item = BoundItem();
    if (!item)
        return;
    lblAttrName->setText(item->Name());
    if (IsFormatted) {
        // The binding knows no RTF: the frame writes both properties itself.
        LoadFormatted(item->property(kRtfProperty));
        connect(richEdit, &QTextEdit::textChanged, this, &TFormAttributeRichEdit::FormattedTextChanged,
                Qt::UniqueConnection);
    } else {
        item->BindControl(richEdit, kPlainProperty);
    }
    // Set only after the text is loaded; until then FormattedTextChanged ignores every change.
    bound_ = true;
    item->SetIsModified(false);
}

void TFormAttributeRichEdit::UnbindAttribute() {
    disconnect(richEdit, &QTextEdit::textChanged, this, &TFormAttributeRichEdit::FormattedTextChanged);
    bound_ = false;
    // Formatted text never went through BindControl, so there is nothing to release for it.
    if (TItemDBBase* item = BoundItem(); item && !IsFormatted)
        item->UnbindControl(richEdit);
}

// Read-only mode stops typing but not changes made through a text cursor, which is how the buttons
// work, so they have to be disabled separately.
void TFormAttributeRichEdit::SetReadOnly(bool value) {
    richEdit->setReadOnly(value);
    for (QToolButton* button : {btnJustLeft, btnJustCenter, btnUpCase, btnDownCase})
        button->setEnabled(!value);
}

// Any kind other than 1 or 2 aligns left. With no selection, the paragraph holding the cursor is
// changed.
void TFormAttributeRichEdit::SetParagraphAlignment(int kind) {
    Qt::Alignment alignment = Qt::AlignLeft;
    if (kind == 1)
        alignment = Qt::AlignRight;
    else if (kind == 2)
        alignment = Qt::AlignHCenter;
    // Only the alignment is set in this format, so merging it leaves the paragraphs' other
    // settings alone.
    QTextBlockFormat format;
    format.setAlignment(alignment);
    QTextCursor cursor = richEdit->textCursor();
    cursor.mergeBlockFormat(format);
    richEdit->setTextCursor(cursor);
}

void TFormAttributeRichEdit::SetCharOffset(int kind) {
    QTextCursor cursor = richEdit->textCursor();
    double offsetPercent = 0;
    if (kind == 0 || kind == 1) {
        // Qt moves characters by a share of their font height; keep the
        // distance at 60 twips (3 pt) whatever the size.
        double pointSize = cursor.charFormat().fontPointSize();
        // The size is 0 when the text has none of its own. The default font can also lack a point
        // size, if it is set in pixels, and then kBasePointSize keeps the division valid.
        if (pointSize <= 0)
            pointSize = richEdit->document()->defaultFont().pointSizeF();
        if (pointSize <= 0)
            pointSize = kBasePointSize;
        // 60 twips / 20 = 3 pt, so 12 pt text moves by 25 percent and 8 pt text by 37.5. Positive
        // values raise the text, negative ones lower it, and kind 2 keeps the 0 that puts it back
        // on the line.
        offsetPercent = 100.0 * (kCharOffsetTwips / 20.0) / pointSize;
        if (kind == 1)
            offsetPercent = -offsetPercent;
    }
    QTextCharFormat format;
    format.setBaselineOffset(offsetPercent);
    cursor.mergeCharFormat(format);
    // With nothing selected, this makes the offset apply to the text typed next.
    richEdit->mergeCurrentCharFormat(format);
}

void TFormAttributeRichEdit::btnJustLeftClick() {
    SetParagraphAlignment(0);
}

void TFormAttributeRichEdit::btnJustCenterClick() {
    SetParagraphAlignment(2);
}

// setChecked does not emit clicked, so releasing the other button here does not run its handler as
// well.
void TFormAttributeRichEdit::btnUpCaseClick() {
    // Raised and lowered exclude each other; both may be up.
    if (btnUpCase->isChecked())
        btnDownCase->setChecked(false);
    // The button has already switched when this runs: checked means raise, unchecked means back on
    // the line.
    SetCharOffset(btnUpCase->isChecked() ? 0 : 2);
}

void TFormAttributeRichEdit::btnDownCaseClick() {
    if (btnDownCase->isChecked())
        btnUpCase->setChecked(false);
    SetCharOffset(btnDownCase->isChecked() ? 1 : 2);
}

// For a text that is too long nothing is written, so the item keeps the last one that fitted.
void TFormAttributeRichEdit::FormattedTextChanged() {
    TItemDBBase* item = BoundItem();
    if (loading_ || !bound_ || !item)
        return;
    if (TDbTextCheck::Length(richEdit->toPlainText()) > TextFieldLength::LongText)
        return; // the limit takes the edit back and comes here again
    // Both properties are written before the callback, so whoever it notifies finds the RTF and
    // the plain text in step. The callback is made once, for the RTF property.
    item->setProperty(kRtfProperty, TRtfConverter::DocumentToRtf(*richEdit->document()));
    item->setProperty(kPlainProperty, richEdit->toPlainText());
    if (item->OnChangeProperty)
        item->OnChangeProperty(QString::fromLatin1(kRtfProperty));
}

// Clearing or filling the document emits textChanged. The flag stops that from writing the freshly
// loaded text back to the item and reporting it as an edit.
void TFormAttributeRichEdit::LoadFormatted(const QVariant& rtf) {
    loading_ = true;
    if (rtf.isNull() || rtf.toString().isEmpty())
        richEdit->clear();
    else
        TRtfConverter::RtfToDocument(rtf.toString(), *richEdit->document());
    loading_ = false;
}
