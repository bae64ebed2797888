/*
 * Merges two printer lists in two passes, dropping repeats: stored b, x with installed A, B gives
 * b, A, in the stored spelling.
 */
#include "uPrinterOrder.h"

QStringList OrderPrinters(const QStringList& stored, const QStringList& installed) {
    QStringList order;
    for (const QString& name : stored)
        if (installed.contains(name, Qt::CaseInsensitive) && !order.contains(name, Qt::CaseInsensitive))
            order.append(name);
    for (const QString& name : installed)
        if (!order.contains(name, Qt::CaseInsensitive))
            order.append(name);
    return order;
}
