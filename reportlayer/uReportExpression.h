#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// A <dataset."field"> of a compiled expression. The names are as written;
// the context may note in it where it found the field, so that every read
// after the first is an index: a layout evaluates one expression for every
// row.
struct TReportFieldRef {
    QString Dataset;
    QString Field;
    QString DatasetKey; // upper-cased
    mutable const void* ResolvedBy = nullptr;
    mutable const void* Source = nullptr;
    mutable int Column = -1;
};

// What an expression can reach while a report is laid out.
class IReportExpressionContext {
public:
    virtual ~IReportExpressionContext() = default;

    // A name: the page number and page count, a variable, or a value the
    // run's callback answers. Names are compared without regard to case.
    virtual bool Name(const QString& name, QVariant& value, QString& error) = 0;
    // <dataset."field"> in the dataset's current row; aliases apply.
    virtual bool Field(const QString& dataset, const QString& field, QVariant& value, QString& error) = 0;
    virtual bool Field(const TReportFieldRef& field, QVariant& value, QString& error) {
        return Field(field.Dataset, field.Field, value, error);
    }
    // Calls each once per row of the data band in the current scope (the
    // page for a page footer, the group for a group footer, else the whole
    // report), with that row current.
    virtual bool ForEachRow(const QString& band, const std::function<bool(QString& error)>& each,
                            QString& error) = 0;
};

// An expression parsed once, evaluated as often as a layout asks.
class TReportCompiledExpression;
// A text with [expressions]: its fixed parts and its expressions, in order
// (one more fixed part than expressions).
struct TReportCompiledText {
    QStringList Fixed;
    QList<std::shared_ptr<const TReportCompiledExpression>> Expressions;
};

// The report expressions: [name], [<ds."COL3">], SUM/COUNT/AVG(expr, Band),
// StrToFloat(expr), numbers, 'texts', + - * / and parentheses. There is no
// scripting: a template can compute, but cannot run anything.
class TReportExpression {
public:
    // nullptr with the reason when the text is not an expression.
    static std::shared_ptr<const TReportCompiledExpression> Compile(const QString& expression,
                                                                    QString& error);
    static std::shared_ptr<const TReportCompiledText> CompileText(const QString& text, QString& error);

    static bool Evaluate(const TReportCompiledExpression& expression, IReportExpressionContext& context,
                         QVariant& value, QString& error);
    static bool Evaluate(const QString& expression, IReportExpressionContext& context, QVariant& value,
                         QString& error);
    // Replaces every [expression] in a text by its value; numbers are written
    // with the given decimals (-1: the shortest exact form).
    static bool ExpandText(const TReportCompiledText& text, IReportExpressionContext& context, int decimals,
                           QString& expanded, QString& error);
    static bool ExpandText(const QString& text, IReportExpressionContext& context, int decimals,
                           QString& expanded, QString& error);
    static QString FormatValue(const QVariant& value, int decimals);
    // True for a value of a number type (a text of digits is a text).
    static bool IsNumber(const QVariant& value);
    // A number from a value; texts may use "." or "," as decimal mark, an empty text is 0.
    static bool ToNumber(const QVariant& value, double& number);
};

// The compiled forms of the texts and conditions of one layout, each
// compiled on first use; a text that does not compile keeps its reason.
class TReportExpressionCache {
public:
    const TReportCompiledText* Text(const QString& text, QString& error);
    const TReportCompiledExpression* Expression(const QString& expression, QString& error);

private:
    template <class T> struct TEntry {
        std::shared_ptr<const T> Compiled;
        QString Error;
    };
    QHash<QString, TEntry<TReportCompiledText>> Texts;
    QHash<QString, TEntry<TReportCompiledExpression>> Expressions;
};
