/*
 * Compiles report expressions and texts with [expression] parts, evaluates them and formats the
 * results. TParser turns the text into a tree of nodes, which TReportCompiledExpression owns and
 * which stays unchanged afterwards. Each evaluation creates a TEvaluation that carries the context
 * and the first error down the tree; names, fields and band rows come from that context. Failures
 * travel as false or a null pointer together with an error text, not as exceptions. ToNumber and
 * IsNumber decide how values mix, and FormatValue decides how they print.
 */
#include "uReportExpression.h"

#include "uHelpFunctions.h"

#include <QDateTime>
#include <QMetaType>

#include <cmath>

namespace {

bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

// One evaluation of a compiled expression; the first failure is its error.
class TEvaluation {
public:
    // Keeps references, so the text and the context must outlive the evaluation.
    TEvaluation(const QString& text, IReportExpressionContext& context) : Text(text), Context(context) {}

    // Returns false so that a node can fail and leave in one statement. The innermost failure
    // reports first and is kept; outer nodes may call this again without changing the message.
    bool Fail(const QString& message) {
        if (Error.isEmpty())
            Error = QStringLiteral("%1 in \"%2\"").arg(message, Text);
        return false;
    }

    // Converts by the rules of ToNumber: an empty value counts as 0 and "2,5" as 2.5, while "abc"
    // ends the evaluation with an error.
    bool Number(const QVariant& value, double& number) {
        if (TReportExpression::ToNumber(value, number))
            return true;
        return Fail(QStringLiteral("\"%1\" is not a number").arg(value.toString()));
    }

    const QString& Text;
    IReportExpressionContext& Context;
    QString Error;
};

// A step of a compiled expression. Evaluate is const and keeps its working state in run, so one
// tree can be evaluated again for another row. After false, value must not be used, since a node
// may already have written a partial result to it.
class TNode {
public:
    virtual ~TNode() = default;
    virtual bool Evaluate(TEvaluation& run, QVariant& value) const = 0;
};
using TNodePtr = std::unique_ptr<const TNode>;

class TConstantNode final : public TNode {
public:
    explicit TConstantNode(QVariant value) : Value(std::move(value)) {}
    bool Evaluate(TEvaluation&, QVariant& value) const override {
        value = Value;
        return true;
    }

private:
    const QVariant Value;
};

class TNameNode final : public TNode {
public:
    explicit TNameNode(QString name) : Name(std::move(name)) {}
    bool Evaluate(TEvaluation& run, QVariant& value) const override {
        QString error;
        // The context supplies the reason, and Fail adds the expression text to it.
        return run.Context.Name(Name, value, error) || run.Fail(error);
    }

private:
    const QString Name;
};

class TFieldNode final : public TNode {
public:
    TFieldNode(const QString& dataset, const QString& field) {
        Ref.Dataset = dataset;
        Ref.Field = field;
        // The upper-case key is made once when the expression is compiled, so evaluating the field
        // for many rows does not repeat the conversion.
        Ref.DatasetKey = dataset.toUpper();
    }
    bool Evaluate(TEvaluation& run, QVariant& value) const override {
        QString error;
        return run.Context.Field(Ref, value, error) || run.Fail(error);
    }

private:
    TReportFieldRef Ref;
};

class TNegateNode final : public TNode {
public:
    explicit TNegateNode(TNodePtr operand) : Operand(std::move(operand)) {}
    bool Evaluate(TEvaluation& run, QVariant& value) const override {
        double number = 0;
        if (!Operand->Evaluate(run, value) || !run.Number(value, number))
            return false;
        value = -number;
        return true;
    }

private:
    const TNodePtr Operand;
};

// + joins texts when either side is not a number; - * / need numbers.
class TBinaryNode final : public TNode {
public:
    TBinaryNode(QChar operation, TNodePtr left, TNodePtr right)
        : Operation(operation), Left(std::move(left)), Right(std::move(right)) {}
    // The left result is held in value itself and the right one in a local variable. Both sides
    // are evaluated before the operator is looked at, so a failure on either side ends the
    // operation.
    bool Evaluate(TEvaluation& run, QVariant& value) const override {
        QVariant right;
        if (!Left->Evaluate(run, value) || !Right->Evaluate(run, right))
            return false;
        // The stored type decides here, not whether a text looks like a number: the text "10" plus
        // the number 5 gives "105", while STRTOFLOAT("10") + 5 gives 15. A null value is not a
        // number either and joins as an empty text.
        if (Operation == QLatin1Char('+') &&
            (!TReportExpression::IsNumber(value) || !TReportExpression::IsNumber(right))) {
            value = value.toString() + right.toString();
            return true;
        }
        double a = 0;
        double b = 0;
        // For the other operators texts are converted, so "2,5" * 2 gives 5.
        if (!run.Number(value, a) || !run.Number(right, b))
            return false;
        switch (Operation.unicode()) {
        case '+':
            value = a + b;
            break;
        case '-':
            value = a - b;
            break;
        case '*':
            value = a * b;
            break;
        // The parser builds this node for + - * / alone, so the default is the division. An empty
        // divisor was read as 0 and ends in the same error as a written zero.
        default:
            if (b == 0)
                return run.Fail(QStringLiteral("division by zero"));
            value = a / b;
        }
        return true;
    }

private:
    const QChar Operation;
    const TNodePtr Left;
    const TNodePtr Right;
};

// Turns a text into a real number, so that a following + adds instead of joining. A value that is
// already a number comes out as a double.
class TStrToFloatNode final : public TNode {
public:
    explicit TStrToFloatNode(TNodePtr operand) : Operand(std::move(operand)) {}
    bool Evaluate(TEvaluation& run, QVariant& value) const override {
        double number = 0;
        if (!Operand->Evaluate(run, value) || !run.Number(value, number))
            return false;
        value = number;
        return true;
    }

private:
    const TNodePtr Operand;
};

// COUNT(band), and SUM/AVG(operand, band) over the band's rows in the current scope.
class TBandNode final : public TNode {
public:
    // Count has no operand, and its Operand pointer is null; Sum and Average are always built with
    // one.
    enum class TKind { Count, Sum, Average };
    TBandNode(TKind kind, TNodePtr operand, QString band)
        : Kind(kind), Operand(std::move(operand)), Band(std::move(band)) {}
    bool Evaluate(TEvaluation& run, QVariant& value) const override {
        double sum = 0;
        int rows = 0;
        QString error;
        // The context steps through the band's rows and calls the function for each, so the
        // operand's fields are read from the row the context stands on at that moment.
        const bool walked = run.Context.ForEachRow(
            Band,
            [&](QString& rowError) {
                if (Operand) {
                    QVariant rowValue;
                    double number = 0;
                    // An empty value adds 0 but its row still counts: 10, empty and 20 average to
                    // 30 / 3 = 10.
                    if (!Operand->Evaluate(run, rowValue) || !run.Number(rowValue, number)) {
                        // Passes the reason on to the context. run.Error is already set by now, so
                        // the Fail after the walk keeps this message and does not wrap it a second
                        // time.
                        rowError = run.Error;
                        return false;
                    }
                    sum += number;
                }
                ++rows;
                return true;
            },
            error);
        if (!walked)
            return run.Fail(error);
        // The count is an integer, the sum and the average are doubles. A band without rows
        // averages to 0.0 instead of dividing by zero.
        if (Kind == TKind::Count)
            value = rows;
        else
            value = Kind == TKind::Average ? (rows ? sum / rows : 0.0) : sum;
        return true;
    }

private:
    const TKind Kind;
    const TNodePtr Operand;
    const QString Band;
};

// Recursive descent over the expression text into a tree of nodes.
class TParser {
public:
    // Holds a reference to the text, so a parser must not outlive it. Pos is the next unread
    // character; a method that returns a node leaves Pos just behind what it read.
    explicit TParser(const QString& text) : Text(text) {}

    TNodePtr Run(QString& error) {
        TNodePtr root = Expression();
        if (root) {
            SkipSpaces();
            // A complete expression must use up the whole text. "1 2" parses 1 and then fails with
            // unexpected "2", instead of silently dropping the rest.
            if (Pos < Text.size())
                root = Fail(QStringLiteral("unexpected \"%1\"").arg(Text.mid(Pos)));
        }
        if (!root)
            error = Error;
        return root;
    }

private:
    void SkipSpaces() {
        while (Pos < Text.size() && Text[Pos].isSpace())
            ++Pos;
    }

    // Skips spaces even when the character does not match. Chain relies on this: after a
    // successful Peek, Pos stands on the operator itself.
    bool Peek(QChar c) {
        SkipSpaces();
        return Pos < Text.size() && Text[Pos] == c;
    }

    bool Accept(QChar c) {
        if (!Peek(c))
            return false;
        ++Pos;
        return true;
    }

    // Keeps the first message, like TEvaluation::Fail, and returns a null node so that callers can
    // return the call directly.
    TNodePtr Fail(const QString& message) {
        if (Error.isEmpty())
            Error = QStringLiteral("%1 in \"%2\"").arg(message, Text);
        return nullptr;
    }

    bool Expect(QChar c) {
        if (Accept(c))
            return true;
        Fail(QStringLiteral("\"%1\" expected").arg(c));
        return false;
    }

    // Operands joined left to right by either of two operators.
    TNodePtr Chain(QChar first, QChar second, TNodePtr (TParser::*operand)()) {
        // Each new operation takes everything read so far as its left side, so 10 - 4 - 3 becomes
        // (10 - 4) - 3 = 3. Recursing on the right side instead would give 9.
        TNodePtr value = (this->*operand)();
        while (value) {
            // When first is not next, second is assumed, and the check below ends the chain if
            // that is not there either.
            const QChar operation = Peek(first) ? first : second;
            if (!Peek(operation))
                return value;
            ++Pos;
            TNodePtr right = (this->*operand)();
            if (!right)
                return nullptr;
            value = std::make_unique<TBinaryNode>(operation, std::move(value), std::move(right));
        }
        return value;
    }

    // Expression chains Terms and Term chains Unary operands, which makes * and / bind tighter
    // than + and -: 2 + 3 * 4 gives 14.
    TNodePtr Expression() { return Chain(QLatin1Char('+'), QLatin1Char('-'), &TParser::Term); }
    TNodePtr Term() { return Chain(QLatin1Char('*'), QLatin1Char('/'), &TParser::Unary); }

    // The sign binds tighter than * and may repeat or follow an operator, so --2 and 2 * -3 are
    // both accepted.
    TNodePtr Unary() {
        if (!Accept(QLatin1Char('-')))
            return Primary();
        TNodePtr operand = Unary();
        return operand ? std::make_unique<TNegateNode>(std::move(operand)) : nullptr;
    }

    TNodePtr Primary() {
        SkipSpaces();
        if (Pos >= Text.size())
            return Fail(QStringLiteral("value expected"));
        const QChar c = Text[Pos];
        if (c == QLatin1Char('(')) {
            ++Pos;
            TNodePtr inner = Expression();
            return inner && Expect(QLatin1Char(')')) ? std::move(inner) : nullptr;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString text;
            return QuotedText(text) ? std::make_unique<TConstantNode>(text) : nullptr;
        }
        // Digits are tested before name characters, because IsNameChar accepts them too. A bare
        // name therefore cannot begin with a digit, though a name inside < > can.
        if (c.isDigit())
            return Literal();
        // There are no comparison operators, so < can open a field or name reference without
        // ambiguity.
        if (c == QLatin1Char('<'))
            return FieldReference();
        if (IsNameChar(c))
            return NameOrCall();
        return Fail(QStringLiteral("unexpected \"%1\"").arg(c));
    }

    // 'text' or "text"; a doubled quote stands for itself.
    bool QuotedText(QString& text) {
        SkipSpaces();
        // Primary and FieldReference have already seen the quote, so reading a character here
        // stays within the text. The same quote has to close the text: 'it''s' gives it's, and a "
        // inside '...' is an ordinary character.
        const QChar quote = Text[Pos++];
        while (Pos < Text.size()) {
            const QChar c = Text[Pos++];
            if (c != quote) {
                text += c;
            } else if (Pos < Text.size() && Text[Pos] == quote) {
                text += c;
                ++Pos;
            } else {
                return true;
            }
        }
        Fail(QStringLiteral("unterminated text"));
        return false;
    }

    // Takes the whole run of digits and points before converting it, so 1.2.3 is one bad number
    // rather than 1.2 followed by a stray rest. The decimal sign is a point here; a comma
    // separates the arguments of SUM and AVG.
    TNodePtr Literal() {
        const qsizetype start = Pos;
        while (Pos < Text.size() && (Text[Pos].isDigit() || Text[Pos] == QLatin1Char('.')))
            ++Pos;
        bool ok = false;
        const double number = Text.mid(start, Pos - start).toDouble(&ok);
        if (!ok)
            return Fail(QStringLiteral("bad number"));
        return std::make_unique<TConstantNode>(number);
    }

    // Returns an empty text when no name character follows; callers where that can happen must
    // check for it.
    QString Name() {
        SkipSpaces();
        const qsizetype start = Pos;
        while (Pos < Text.size() && IsNameChar(Text[Pos]))
            ++Pos;
        return Text.mid(start, Pos - start);
    }

    // <dataset."field">, <dataset.field> or <name>.
    TNodePtr FieldReference() {
        ++Pos;
        const QString dataset = Name();
        if (dataset.isEmpty())
            return Fail(QStringLiteral("dataset name expected after \"<\""));
        if (Accept(QLatin1Char('>')))
            return std::make_unique<TNameNode>(dataset);
        if (!Expect(QLatin1Char('.')))
            return nullptr;
        QString field;
        // Quotes allow a field name with spaces or signs that Name would stop at, as in
        // <Sales."Net price">.
        if (Peek(QLatin1Char('"'))) {
            if (!QuotedText(field))
                return nullptr;
        } else {
            field = Name();
        }
        if (field.isEmpty())
            return Fail(QStringLiteral("field name expected"));
        if (!Expect(QLatin1Char('>')))
            return nullptr;
        return std::make_unique<TFieldNode>(dataset, field);
    }

    TNodePtr NameOrCall() {
        const QString name = Name();
        // A bracket makes the name a function, even after spaces. Without one it is a name for the
        // context to resolve, so a name such as SUM can still be used as a value.
        if (!Accept(QLatin1Char('(')))
            return std::make_unique<TNameNode>(name);
        // Function names are matched without regard to case; the error for an unknown one shows it
        // as written.
        const QString function = name.toUpper();
        if (function == QLatin1String("SUM"))
            return Aggregate(TBandNode::TKind::Sum);
        if (function == QLatin1String("AVG"))
            return Aggregate(TBandNode::TKind::Average);
        if (function == QLatin1String("COUNT"))
            return BandEnd(TBandNode::TKind::Count, nullptr);
        if (function == QLatin1String("STRTOFLOAT")) {
            TNodePtr argument = Expression();
            if (!argument || !Expect(QLatin1Char(')')))
                return nullptr;
            return std::make_unique<TStrToFloatNode>(std::move(argument));
        }
        return Fail(QStringLiteral("unknown function \"%1\"").arg(name));
    }

    // The argument is a full expression, so SUM(<D.Price> * <D.Count>, Band) multiplies within
    // each row before adding up.
    TNodePtr Aggregate(TBandNode::TKind kind) {
        TNodePtr argument = Expression();
        if (!argument || !Expect(QLatin1Char(',')))
            return nullptr;
        return BandEnd(kind, std::move(argument));
    }

    // The band name and ")" that end COUNT, SUM and AVG.
    TNodePtr BandEnd(TBandNode::TKind kind, TNodePtr argument) {
        // The band is named directly, without quotes, and is not evaluated as an expression.
        // Whether it exists is found out during evaluation, when the context is asked for its
        // rows.
        const QString band = Name();
        if (band.isEmpty())
            return Fail(QStringLiteral("band name expected"));
        if (!Expect(QLatin1Char(')')))
            return nullptr;
        return std::make_unique<TBandNode>(kind, std::move(argument), band);
    }

    const QString& Text;
    qsizetype Pos = 0;
    QString Error;
};

} // namespace

// Owns the tree and a copy of the source text, which runtime errors quote. Both are const and each
// call has its own TEvaluation, so nothing is carried over from one evaluation to the next.
class TReportCompiledExpression {
public:
    TReportCompiledExpression(QString text, TNodePtr root) : Text(std::move(text)), Root(std::move(root)) {}

    bool Evaluate(IReportExpressionContext& context, QVariant& value, QString& error) const {
        TEvaluation run(Text, context);
        if (Root->Evaluate(run, value))
            return true;
        // The caller's error is written on failure alone, so it has to be read together with the
        // returned false.
        error = run.Error;
        return false;
    }

private:
    const QString Text;
    const TNodePtr Root;
};

// Checks the syntax without a context. Unknown names, fields and bands come to light when the
// result is evaluated.
std::shared_ptr<const TReportCompiledExpression> TReportExpression::Compile(const QString& expression,
                                                                            QString& error) {
    TNodePtr root = TParser(expression).Run(error);
    if (!root)
        return nullptr;
    return std::make_shared<const TReportCompiledExpression>(expression, std::move(root));
}

// Splits the text into fixed parts and expressions that alternate, with one more fixed part than
// expressions. "Sum: [A] of [B]" gives "Sum: ", " of " and "" around A and B; adjacent brackets
// get an empty part between them. ExpandText relies on this count.
std::shared_ptr<const TReportCompiledText> TReportExpression::CompileText(const QString& text,
                                                                          QString& error) {
    auto compiled = std::make_shared<TReportCompiledText>();
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), pos);
        if (open < 0)
            break;
        compiled->Fixed.append(text.mid(pos, open - pos));
        // The closing bracket is the first one outside quotes.
        qsizetype close = open + 1;
        // A null character means outside quotes. A doubled quote closes and reopens the quoted
        // text at once, so it needs no case of its own, and the ] in ["a]b"] does not end the
        // expression.
        QChar quote;
        for (; close < text.size(); ++close) {
            const QChar c = text[close];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char(']')) {
                break;
            }
        }
        if (close >= text.size()) {
            error = QStringLiteral("\"[\" without \"]\" in \"%1\"").arg(text);
            return nullptr;
        }
        auto expression = Compile(text.mid(open + 1, close - open - 1), error);
        if (!expression)
            return nullptr;
        compiled->Expressions.append(std::move(expression));
        pos = close + 1;
    }
    // Appended even when empty, so the last expression also has a fixed part behind it.
    compiled->Fixed.append(text.mid(pos));
    return compiled;
}

bool TReportExpression::Evaluate(const TReportCompiledExpression& expression,
                                 IReportExpressionContext& context, QVariant& value, QString& error) {
    return expression.Evaluate(context, value, error);
}

bool TReportExpression::Evaluate(const QString& expression, IReportExpressionContext& context,
                                 QVariant& value, QString& error) {
    // Parses on every call; for an expression used on many rows, compile once and use the other
    // overload or the cache.
    const auto compiled = Compile(expression, error);
    return compiled && compiled->Evaluate(context, value, error);
}

bool TReportExpression::ExpandText(const TReportCompiledText& text, IReportExpressionContext& context,
                                   int decimals, QString& expanded, QString& error) {
    // An empty compiled text yields an empty result through value(0). When an expression fails,
    // expanded keeps the part built so far and is not a finished text.
    expanded = text.Fixed.value(0);
    for (qsizetype i = 0; i < text.Expressions.size(); ++i) {
        QVariant value;
        if (!text.Expressions[i]->Evaluate(context, value, error))
            return false;
        expanded += FormatValue(value, decimals);
        expanded += text.Fixed[i + 1];
    }
    return true;
}

bool TReportExpression::ExpandText(const QString& text, IReportExpressionContext& context, int decimals,
                                   QString& expanded, QString& error) {
    const auto compiled = CompileText(text, error);
    return compiled && ExpandText(*compiled, context, decimals, expanded, error);
}

// Failures are stored too, with a null Compiled and their message, so a faulty text is parsed once
// and gives the same error at each later lookup. The pointer returned is owned by the entry and is
// valid while that entry keeps its object; callers must not delete it.
template <class TEntry, class TCompile>
static auto Cached(QHash<QString, TEntry>& entries, const QString& text, QString& error, TCompile compile) {
    auto found = entries.find(text);
    if (found == entries.end()) {
        TEntry entry;
        entry.Compiled = compile(text, entry.Error);
        found = entries.insert(text, std::move(entry));
    }
    if (!found->Compiled)
        error = found->Error;
    return found->Compiled.get();
}

const TReportCompiledText* TReportExpressionCache::Text(const QString& text, QString& error) {
    return Cached(Texts, text, error, &TReportExpression::CompileText);
}

const TReportCompiledExpression* TReportExpressionCache::Expression(const QString& expression,
                                                                    QString& error) {
    return Cached(Expressions, expression, error, &TReportExpression::Compile);
}

// Goes by the stored type: the text "12", a boolean and a null value are not numbers. Both + and
// FormatValue depend on this.
bool TReportExpression::IsNumber(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString TReportExpression::FormatValue(const QVariant& value, int decimals) {
    // Dates read as the rest of the program writes them (the locale's short
    // date and long time), not as Qt's ISO text; a date-time without a time
    // of day is a date.
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        return THelpFunctions::FormatDateTimeDef(QString(), false, moment.time() != QTime(0, 0), moment);
    }
    case QMetaType::QDate:
        return THelpFunctions::FormatDateTimeDef(QString(), false, false, value.toDate().startOfDay());
    case QMetaType::QTime:
        // FormatDateTimeDef takes a date-time, so the time is put on a fixed day.
        return THelpFunctions::FormatDateTimeDef(QStringLiteral("tt"), true, false,
                                                 QDateTime(QDate(1899, 12, 30), value.toTime()));
    default:
        break;
    }
    if (!IsNumber(value))
        return value.toString();
    const double number = value.toDouble();
    // A negative count of decimals asks for the shortest form: 1250.5 prints as "1250.5" with -1
    // and as "1250.50" with 2. TReportDocumentTable compares the -1 form with the printed text to
    // decide whether a cell is a number, so a change here also changes the table exports.
    if (decimals >= 0)
        return QString::number(number, 'f', decimals);
    // Sums of decimal texts carry binary noise (0.1 + 0.2): 15 significant
    // digits print what the column showed.
    return QString::number(number, 'g', 15);
}

// Reads texts with a decimal point or comma, whatever the locale: "2,5" gives 2.5. Grouped digits
// fail, as "1.250,5" becomes "1.250.5". Infinite and NaN values are refused for numbers and texts
// alike.
bool TReportExpression::ToNumber(const QVariant& value, double& number) {
    if (TReportExpression::IsNumber(value)) {
        number = value.toDouble();
        return std::isfinite(number);
    }
    QString text = value.toString().trimmed();
    // Null and blank values count as 0, so an empty field does not stop a sum.
    if (text.isEmpty()) {
        number = 0;
        return true;
    }
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    number = text.toDouble(&ok);
    return ok && std::isfinite(number);
}
