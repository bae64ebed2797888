#pragma once

#include <QString>

// The product data a receipt's barcode label prints, and the label's code.
class TBarcodeReceiptItem {
public:
    // The code starts with this text.
    static constexpr const char* Prefix = "60$";
    static constexpr int ProductNumberLength = 6;

    void Reset() { *this = TBarcodeReceiptItem(); }

    // ProductNumber left-padded with "0" to six characters (a longer number
    // is kept whole), then BarcodeText := "60$" + that number + the net with
    // exactly four decimals and "." as decimal mark.
    void BuildBarcodeText(double net);

    QString BarcodeText;
    QString ProductName;
    QString ProductCode;
    QString Supplier;
    QString ProductNumber;
};
