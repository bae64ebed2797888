#pragma once

#include <QtGlobal>

#include <functional>

class QObject;

// Holds a text editor (QLineEdit, QPlainTextEdit, QTextEdit) to a number of
// characters, as the database counts them. An edit that would go past the
// limit, typed or pasted, is refused whole: the editor keeps what it had and
// refused hears the length the text would have had. Nothing is cut. A text
// put into the editor by the program is shown whole; the operator may then
// shorten it but not lengthen it.
namespace TextLengthLimit {

// maxLength 0 lifts a limit set before.
void Apply(QObject* editor, int maxLength, std::function<void(qsizetype length)> refused);

} // namespace TextLengthLimit
