#pragma once

#include <QString>
#include <QVariant>

#include <functional>

// What an expression can reach while a report is laid out.
class IReportExpressionContext {
public:
    virtual ~IReportExpressionContext() = default;

    // A name: the page number and page count, a variable, or a value the
    // run's callback answers. Names are compared without regard to case.
    virtual bool Name(const QString& name, QVariant& value, QString& error) = 0;
    // <dataset."field"> in the dataset's current row; aliases apply.
    virtual bool Field(const QString& dataset, const QString& field, QVariant& value, QString& error) = 0;
    // Calls each once per row of the data band in the current scope (the
    // page for a page footer, the group for a group footer, else the whole
    // report), with that row current.
    virtual bool ForEachRow(const QString& band, const std::function<bool(QString& error)>& each,
                            QString& error) = 0;
};

// The report expressions: [name], [<ds."COL3">], SUM/COUNT/AVG(expr, Band),
// StrToFloat(expr), numbers, 'texts', + - * / and parentheses. There is no
// scripting: a template can compute, but cannot run anything.
class TReportExpression {
public:
    static bool Evaluate(const QString& expression, IReportExpressionContext& context, QVariant& value,
                         QString& error);
    // Replaces every [expression] in a text by its value; numbers are written
    // with the given decimals (-1: the shortest exact form).
    static bool ExpandText(const QString& text, IReportExpressionContext& context, int decimals,
                           QString& expanded, QString& error);
    static QString FormatValue(const QVariant& value, int decimals);
    // True for a value of a number type (a text of digits is a text).
    static bool IsNumber(const QVariant& value);
    // A number from a value; texts may use "." or "," as decimal mark, an empty text is 0.
    static bool ToNumber(const QVariant& value, double& number);
};
