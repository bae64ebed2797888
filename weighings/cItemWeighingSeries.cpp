/*
 * Turns a row of the series weighings query into an item and builds display texts from its fields.
 * LoadFrom reads the base fields first, then the other columns by name. The text methods compute
 * their result on each call and store nothing.
 */
#include "cItemWeighingSeries.h"

#include <QSqlRecord>
#include <QStringList>

namespace {

// Trims each part and drops blank ones, so no double blanks appear: "12", "" and " Salt " give "12
// Salt".
QString Joined(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            kept << part.trimmed();
    return kept.join(QLatin1Char(' '));
}

} // namespace

TItemWeighingSeries::TItemWeighingSeries() {
    SetIsModified(false);
}

void TItemWeighingSeries::LoadFrom(const QSqlRecord& row, qint32 rowNbr) {
    LoadBaseFields(row);
    // These readers turn a null column into an empty text or 0, so a row with missing values still
    // loads.
    auto text = [&row](const char* name) { return row.value(QString::fromLatin1(name)).toString(); };
    auto integer = [&row](const char* name) { return row.value(QString::fromLatin1(name)).toInt(); };
    auto number = [&row](const char* name) { return row.value(QString::fromLatin1(name)).toDouble(); };
    RowNbr = rowNbr;
    IdSeries = integer("ID_SERIES");
    Gross = number("VALUE_GROSS");
    Tare = number("VALUE_TARE");
    Net = number("VALUE_NET");
    WeighingNbr = text("WEIGHING_NBR");
    AlibiNbr = integer("ALIBI_NBR");
    AlibiNbr2 = integer("ALIBI_NBR_2");
    AmountCount = integer("AMOUNT_COUNT");
    IdUnit = integer("ID_UNIT");
    // The outer trim removes the joining blank when the first name or surname is missing.
    Operator = (text("FIRST_NAME") + QLatin1Char(' ') + text("SURNAME")).trimmed();
    ProductNr = text("PRODUCT_NR");
    ProductName = text("PRODUCT_NAME");
    ProductCode = text("PRODUCT_CODE");
    CustomerNr = text("CUSTOMER_NR");
    CustomerName = text("CUSTOMER_NAME");
    CustomerAddress = text("CUSTOMER_ADDRESS");
    CustomerPostcode = text("CUSTOMER_POSTCODE");
    WeighingDate = row.value(QStringLiteral("CREATION_DATE")).toDateTime();
    SetDateAuthor(WeighingDate);
    DepotName = text("DEPOT_NAME");
    // Either column is enough: a value above 0 in one sets the flag even when the other is 0 or
    // null.
    IsHand = integer("IS_HAND_TARE") > 0 || integer("HAND_STATUS") > 0;
    ValDict1 = text("VAL_DICT_1");
    // Stays last, so that nothing set while loading leaves the item marked as modified.
    SetIsModified(false);
}

QString TItemWeighingSeries::AlibiText() const {
    // A number below 1 counts as missing: 7 and 9 give "7, 9", while 0 and 9 give "9".
    if (AlibiNbr >= 1 && AlibiNbr2 >= 1)
        return QStringLiteral("%1, %2").arg(AlibiNbr).arg(AlibiNbr2);
    if (AlibiNbr >= 1)
        return QString::number(AlibiNbr);
    if (AlibiNbr2 >= 1)
        return QString::number(AlibiNbr2);
    return QString();
}

QString TItemWeighingSeries::ProductText() const {
    return Joined({ProductNr, ProductCode, ProductName});
}

QString TItemWeighingSeries::CustomerText() const {
    return Joined({CustomerNr, CustomerName});
}

QString TItemWeighingSeries::ShortProductText() const {
    return Joined({ProductNr, ProductName});
}
