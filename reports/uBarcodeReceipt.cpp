#include "uBarcodeReceipt.h"

void TBarcodeReceiptItem::BuildBarcodeText(double net) {
    ProductNumber = ProductNumber.rightJustified(ProductNumberLength, QLatin1Char('0'));
    // The C locale's form: the code is read by machines, whatever the
    // operator's language writes.
    BarcodeText = QLatin1String(Prefix) + ProductNumber + QString::number(net, 'f', 4);
}
