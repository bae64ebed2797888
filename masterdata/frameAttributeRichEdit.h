#pragma once

#include "frameAncestorForAttribute.h"

class QTextEdit;
class QToolButton;

// A long text attribute (data type 18, plain text in AttrValue) or a
// formatted text attribute (24, RTF in AttrValueRTF and its plain text in
// AttrValue). At most as many characters of text as the long-text column
// holds either way (an edit past it is refused whole); Enter starts a new
// line and is not passed to the host.
class TFormAttributeRichEdit : public TFormAncestorForAttribute {
    Q_OBJECT
public:
    // How far raised or lowered characters move off the line, in twips.
    static constexpr int kCharOffsetTwips = 60;

    TFormAttributeRichEdit(QWidget* owner, int componentSize, bool isFormatted, TAttributeType* value);
    ~TFormAttributeRichEdit() override;

    const bool IsFormatted;

    bool FocusEditor() override;
    void ResetValue(bool clearValues) override;
    void ShowValue() override;
    void BindAttribute() override;
    void UnbindAttribute() override;
    void SetReadOnly(bool value) override;

    // 0 left, 1 right, 2 centre, for the paragraphs of the selection.
    void SetParagraphAlignment(int kind);
    // 0 raised, 1 lowered, 2 back on the line, for the selected characters;
    // their font and size stay as they are.
    void SetCharOffset(int kind);

    QLabel* lblAttrName = nullptr;
    QTextEdit* richEdit = nullptr;
    QToolButton* btnJustLeft = nullptr;
    QToolButton* btnJustCenter = nullptr;
    QToolButton* btnUpCase = nullptr;
    QToolButton* btnDownCase = nullptr;

private:
    const char* BoundPropertyName() const;
    void btnJustLeftClick();
    void btnJustCenterClick();
    void btnUpCaseClick();
    void btnDownCaseClick();
    void FormattedTextChanged();
    void LoadFormatted(const QVariant& rtf);

    bool bound_ = false;
    bool loading_ = false;
};
