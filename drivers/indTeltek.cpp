#include "indTeltek.h"

#include "uIndParse.h"

bool TTeltekC60Protocol::ParseFrame(TTransmission& t) {
    QByteArray& rx = t.RxText;
    const qsizetype lastEnd = rx.lastIndexOf("\r\n");
    if (lastEnd < 0)
        return false;
    QList<QByteArray> pieces = rx.left(lastEnd + 2).split('\n');
    rx.remove(0, lastEnd + 2);
    pieces.removeIf([](const QByteArray& piece) { return IndParse::TrimControl(piece).isEmpty(); });
    QList<QByteArray> lines;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QByteArray piece = pieces.at(i);
        const bool last = i + 1 == pieces.size();
        if (!piece.endsWith('\r') && !last)
            continue;
        if (piece.endsWith('\r'))
            piece.chop(1);
        lines.append(piece);
    }
    return IndParse::RaisePayloads(t, lines);
}

std::span<const TDriverRow> TeltekDriverRows() {
    using namespace DriverVariant;
    static constexpr TDriverRow rows[] = {
        SerialDriver("TSerial_TELTEKC60Checkweigher", Print, O2, C1, P2, R5, T3,
                     MakeProtocol<TTeltekC60Protocol>),
        TcpDriver("TTcpIp_TELTEKC60Checkweigher", Print, O4, C1, P3, R5, T3,
                  MakeProtocol<TTeltekC60Protocol>),
    };
    return rows;
}
