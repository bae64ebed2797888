#include "uReportExpression.h"

#include "uHelpFunctions.h"

#include <QDateTime>
#include <QMetaType>

#include <cmath>

namespace {

bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

// Recursive descent over the expression text. An aggregate's first argument
// is skipped once to find its end, then evaluated again for every row.
class TParser {
public:
    TParser(const QString& text, IReportExpressionContext& context) : Text(text), Context(context) {}

    bool Run(QVariant& value, QString& error) {
        if (!Expression(value)) {
            error = Error;
            return false;
        }
        SkipSpaces();
        if (Pos < Text.size()) {
            error = QStringLiteral("unexpected \"%1\" in \"%2\"").arg(Text.mid(Pos), Text);
            return false;
        }
        return true;
    }

private:
    void SkipSpaces() {
        while (Pos < Text.size() && Text[Pos].isSpace())
            ++Pos;
    }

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

    bool Fail(const QString& message) {
        if (Error.isEmpty())
            Error = QStringLiteral("%1 in \"%2\"").arg(message, Text);
        return false;
    }

    bool Expect(QChar c) { return Accept(c) || Fail(QStringLiteral("\"%1\" expected").arg(c)); }

    bool Expression(QVariant& value) {
        if (!Term(value))
            return false;
        while (true) {
            const bool plus = Peek(QLatin1Char('+'));
            if (!plus && !Peek(QLatin1Char('-')))
                return true;
            ++Pos;
            QVariant right;
            if (!Term(right))
                return false;
            if (Skipping)
                continue;
            const bool texts = !TReportExpression::IsNumber(value) || !TReportExpression::IsNumber(right);
            if (plus && texts &&
                !(TReportExpression::IsNumber(value) && TReportExpression::IsNumber(right))) {
                value = value.toString() + right.toString();
                continue;
            }
            double a = 0;
            double b = 0;
            if (!Number(value, a) || !Number(right, b))
                return false;
            value = plus ? a + b : a - b;
        }
    }

    bool Term(QVariant& value) {
        if (!Unary(value))
            return false;
        while (true) {
            const bool times = Peek(QLatin1Char('*'));
            if (!times && !Peek(QLatin1Char('/')))
                return true;
            ++Pos;
            QVariant right;
            if (!Unary(right))
                return false;
            if (Skipping)
                continue;
            double a = 0;
            double b = 0;
            if (!Number(value, a) || !Number(right, b))
                return false;
            if (!times && b == 0)
                return Fail(QStringLiteral("division by zero"));
            value = times ? a * b : a / b;
        }
    }

    bool Unary(QVariant& value) {
        if (Accept(QLatin1Char('-'))) {
            if (!Unary(value))
                return false;
            if (Skipping)
                return true;
            double a = 0;
            if (!Number(value, a))
                return false;
            value = -a;
            return true;
        }
        return Primary(value);
    }

    bool Number(const QVariant& value, double& number) {
        if (TReportExpression::ToNumber(value, number))
            return true;
        return Fail(QStringLiteral("\"%1\" is not a number").arg(value.toString()));
    }

    bool Primary(QVariant& value) {
        SkipSpaces();
        if (Pos >= Text.size())
            return Fail(QStringLiteral("value expected"));
        const QChar c = Text[Pos];
        if (c == QLatin1Char('(')) {
            ++Pos;
            return Expression(value) && Expect(QLatin1Char(')'));
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            return Quoted(value);
        if (c.isDigit())
            return Literal(value);
        if (c == QLatin1Char('<'))
            return FieldReference(value);
        if (IsNameChar(c))
            return NameOrCall(value);
        return Fail(QStringLiteral("unexpected \"%1\"").arg(c));
    }

    bool Quoted(QVariant& value) {
        QString text;
        if (!QuotedText(text))
            return false;
        value = text;
        return true;
    }

    // 'text' or "text"; a doubled quote stands for itself.
    bool QuotedText(QString& text) {
        SkipSpaces();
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
        return Fail(QStringLiteral("unterminated text"));
    }

    bool Literal(QVariant& value) {
        const qsizetype start = Pos;
        while (Pos < Text.size() && (Text[Pos].isDigit() || Text[Pos] == QLatin1Char('.')))
            ++Pos;
        bool ok = false;
        const double number = Text.mid(start, Pos - start).toDouble(&ok);
        if (!ok)
            return Fail(QStringLiteral("bad number"));
        value = number;
        return true;
    }

    QString Name() {
        SkipSpaces();
        const qsizetype start = Pos;
        while (Pos < Text.size() && IsNameChar(Text[Pos]))
            ++Pos;
        return Text.mid(start, Pos - start);
    }

    // <dataset."field">, <dataset.field> or <name>.
    bool FieldReference(QVariant& value) {
        ++Pos;
        const QString dataset = Name();
        if (dataset.isEmpty())
            return Fail(QStringLiteral("dataset name expected after \"<\""));
        if (Accept(QLatin1Char('>')))
            return Skipping || Lookup(dataset, value);
        if (!Expect(QLatin1Char('.')))
            return false;
        QString field;
        if (Peek(QLatin1Char('"'))) {
            if (!QuotedText(field))
                return false;
        } else {
            field = Name();
        }
        if (field.isEmpty())
            return Fail(QStringLiteral("field name expected"));
        if (!Expect(QLatin1Char('>')))
            return false;
        if (Skipping)
            return true;
        QString error;
        if (!Context.Field(dataset, field, value, error))
            return Fail(error);
        return true;
    }

    bool Lookup(const QString& name, QVariant& value) {
        QString error;
        if (!Context.Name(name, value, error))
            return Fail(error);
        return true;
    }

    bool NameOrCall(QVariant& value) {
        const QString name = Name();
        if (!Accept(QLatin1Char('(')))
            return Skipping || Lookup(name, value);
        const QString function = name.toUpper();
        if (function == QLatin1String("SUM") || function == QLatin1String("AVG"))
            return Aggregate(function, value);
        if (function == QLatin1String("COUNT"))
            return Count(value);
        if (function == QLatin1String("STRTOFLOAT")) {
            QVariant argument;
            if (!Expression(argument) || !Expect(QLatin1Char(')')))
                return false;
            if (Skipping)
                return true;
            double number = 0;
            if (!Number(argument, number))
                return false;
            value = number;
            return true;
        }
        return Fail(QStringLiteral("unknown function \"%1\"").arg(name));
    }

    bool Count(QVariant& value) {
        const QString band = Name();
        if (band.isEmpty())
            return Fail(QStringLiteral("band name expected"));
        if (!Expect(QLatin1Char(')')))
            return false;
        if (Skipping)
            return true;
        int rows = 0;
        QString error;
        if (!Context.ForEachRow(
                band,
                [&rows](QString&) {
                    ++rows;
                    return true;
                },
                error))
            return Fail(error);
        value = rows;
        return true;
    }

    bool Aggregate(const QString& function, QVariant& value) {
        const qsizetype argumentStart = Pos;
        const bool wasSkipping = Skipping;
        Skipping = true;
        QVariant ignored;
        const bool parsed = Expression(ignored);
        Skipping = wasSkipping;
        if (!parsed)
            return false;
        if (!Expect(QLatin1Char(',')))
            return false;
        const QString band = Name();
        if (band.isEmpty())
            return Fail(QStringLiteral("band name expected"));
        if (!Expect(QLatin1Char(')')))
            return false;
        if (Skipping)
            return true;
        const qsizetype after = Pos;
        double sum = 0;
        int rows = 0;
        QString error;
        const bool walked = Context.ForEachRow(
            band,
            [&](QString& rowError) {
                Pos = argumentStart;
                QVariant rowValue;
                double number = 0;
                if (!Expression(rowValue) || !Number(rowValue, number)) {
                    rowError = Error;
                    return false;
                }
                sum += number;
                ++rows;
                return true;
            },
            error);
        Pos = after;
        if (!walked)
            return Fail(error);
        value = function == QLatin1String("AVG") ? (rows ? sum / rows : 0.0) : sum;
        return true;
    }

    const QString& Text;
    IReportExpressionContext& Context;
    qsizetype Pos = 0;
    bool Skipping = false;
    QString Error;
};

} // namespace

bool TReportExpression::Evaluate(const QString& expression, IReportExpressionContext& context,
                                 QVariant& value, QString& error) {
    return TParser(expression, context).Run(value, error);
}

bool TReportExpression::ExpandText(const QString& text, IReportExpressionContext& context, int decimals,
                                   QString& expanded, QString& error) {
    expanded.clear();
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), pos);
        if (open < 0)
            break;
        expanded += text.mid(pos, open - pos);
        // The closing bracket is the first one outside quotes.
        qsizetype close = open + 1;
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
            return false;
        }
        QVariant value;
        if (!Evaluate(text.mid(open + 1, close - open - 1), context, value, error))
            return false;
        expanded += FormatValue(value, decimals);
        pos = close + 1;
    }
    expanded += text.mid(pos);
    return true;
}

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
        return THelpFunctions::FormatDateTimeDef(QStringLiteral("tt"), true, false,
                                                 QDateTime(QDate(1899, 12, 30), value.toTime()));
    default:
        break;
    }
    if (!IsNumber(value))
        return value.toString();
    const double number = value.toDouble();
    if (decimals >= 0)
        return QString::number(number, 'f', decimals);
    // Sums of decimal texts carry binary noise (0.1 + 0.2): 15 significant
    // digits print what the column showed.
    return QString::number(number, 'g', 15);
}

bool TReportExpression::ToNumber(const QVariant& value, double& number) {
    if (TReportExpression::IsNumber(value)) {
        number = value.toDouble();
        return std::isfinite(number);
    }
    QString text = value.toString().trimmed();
    if (text.isEmpty()) {
        number = 0;
        return true;
    }
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    number = text.toDouble(&ok);
    return ok && std::isfinite(number);
}
