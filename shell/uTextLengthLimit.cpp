/*
 * Puts a length limit on an editor by giving it a helper object as a child, which the editor then
 * owns and which Remove can find again. Apply first takes away an earlier helper, then picks one
 * by editor class. A line edit gets a validator, which judges a text before it is shown; the
 * multi-line editors get a watcher, which reacts after the document has changed and takes the edit
 * back. Both measure with TDbTextCheck::Length and compare the new length with that of the text
 * held before.
 */
#include "uTextLengthLimit.h"

#include "uDbTextCheck.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>

namespace TextLengthLimit {

namespace {

const char* const kLimitName = "TextLengthLimit";

// Refuses an edit by answering Invalid, which makes the line edit keep its former text.
class TLineLimit : public QValidator {
public:
    TLineLimit(QLineEdit* edit, int maxLength, std::function<void(qsizetype)> refused)
        : QValidator(edit), m_maxLength(maxLength), m_refused(std::move(refused)), m_seen(edit->text()) {
        setObjectName(QLatin1String(kLimitName));
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_seen = text; });
    }

    // The line edit asks with the text an edit would give (before the edit
    // is shown), and again with the shown text when it checks its input.
    State validate(QString& input, int&) const override {
        // The shown text passes whatever its length; otherwise a text already over the limit would
        // count as invalid input as it stands.
        if (input == m_seen)
            return Acceptable;
        // With a limit of 5 and "abcde" shown, typing "f" gives 6, neither within the limit nor
        // shorter than 5, so it is refused. With 8 characters shown, deleting one gives 7, which
        // passes.
        const qsizetype length = TDbTextCheck::Length(input);
        // A text longer than the limit that the program put in may still
        // be shortened.
        if (length <= m_maxLength || length < TDbTextCheck::Length(m_seen))
            return Acceptable;
        if (m_refused)
            m_refused(length);
        return Invalid;
    }

private:
    int m_maxLength;
    std::function<void(qsizetype)> m_refused;
    QString m_seen;
};

// Watches a document and takes back an edit that made it too long.
class TDocumentLimit : public QObject {
public:
    TDocumentLimit(QObject* editor, QTextDocument* document, int maxLength,
                   std::function<void(qsizetype)> refused)
        : QObject(editor), m_document(document), m_maxLength(maxLength), m_refused(std::move(refused)) {
        setObjectName(QLatin1String(kLimitName));
        m_length = TDbTextCheck::Length(document->toPlainText());
        connect(document, &QTextDocument::contentsChange, this, &TDocumentLimit::Changed);
    }

private:
    void Changed(int position, int removed, int added) {
        // Taking an edit back changes the document and so calls this slot again; the flag keeps
        // that inner call from judging the correction.
        if (m_undoing || !m_document)
            return;
        const qsizetype before = m_length;
        const qsizetype length = TDbTextCheck::Length(m_document->toPlainText());
        // An equal length passes too, so one character of an overlong text can be replaced by
        // another. The accepted length becomes the new measure: after 15 is cut to 12 under a
        // limit of 10, 13 is refused.
        if (length <= m_maxLength || length <= before) {
            m_length = length;
            return;
        }
        m_undoing = true;
        // A pure insertion is exactly the added range and can be cut out again. Where text was
        // also removed, the document no longer holds it, so the undo history has to bring it back.
        if (removed == 0) {
            QTextCursor cursor(m_document);
            cursor.setPosition(position);
            cursor.setPosition(position + added, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else {
            m_document->undo();
        }
        m_undoing = false;
        m_length = TDbTextCheck::Length(m_document->toPlainText());
        // The callback comes last, when the flag and the stored length are settled, and hears the
        // refused length, not the restored one.
        if (m_refused)
            m_refused(length);
    }

    // Becomes null when the document is destroyed before the editor.
    QPointer<QTextDocument> m_document;
    int m_maxLength;
    std::function<void(qsizetype)> m_refused;
    qsizetype m_length = 0;
    bool m_undoing = false;
};

// The name alone could belong to some other child, so the class is checked as well. The classes
// carry no Q_OBJECT, hence dynamic_cast.
void Remove(QObject* editor) {
    for (QObject* child : editor->children())
        if (child->objectName() == QLatin1String(kLimitName) &&
            (dynamic_cast<TLineLimit*>(child) || dynamic_cast<TDocumentLimit*>(child))) {
            if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && edit->validator() == child)
                edit->setValidator(nullptr);
            delete child;
        }
}

} // namespace

void Apply(QObject* editor, int maxLength, std::function<void(qsizetype length)> refused) {
    if (!editor)
        return;
    // Must come before the validator test below: a limit set earlier would otherwise pass for the
    // editor's own validator and block the new one.
    Remove(editor);
    if (maxLength <= 0)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // An editor that checks its text itself keeps its own rule.
        if (!edit->validator())
            edit->setValidator(new TLineLimit(edit, maxLength, std::move(refused)));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        // Bound to the document the editor has now; a document set later is not watched until
        // Apply is called again.
        new TDocumentLimit(plain, plain->document(), maxLength, std::move(refused));
    } else if (auto* rich = qobject_cast<QTextEdit*>(editor)) {
        new TDocumentLimit(rich, rich->document(), maxLength, std::move(refused));
    }
}

} // namespace TextLengthLimit
