#pragma once

#include "ScriptPeer.h"

// The independent Modbus TCP server of the PLC tests (peers/modbus_peer.py,
// pymodbus): holding registers 0..10 start as 100..110. Lines() are the
// requests it served ("READ 0 11", "WRITE 10 1").
class ModbusPeer final : public ScriptPeer {
public:
    ModbusPeer() { Start(QStringLiteral("modbus_peer.py"), {}); }

    // The requests served so far.
    const QStringList& Lines() {
        ReadLines();
        return m_lines;
    }
    qsizetype Count(const QString& line) { return Lines().count(line); }

private:
    void OnLine(const QString& line) override { m_lines << line; }

    QStringList m_lines;
};
