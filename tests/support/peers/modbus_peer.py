#!/usr/bin/python3
"""A Modbus TCP server on loopback for the PLC module tests (pymodbus 3.0).

Holding registers 0..10 start as 100..110. Prints "READY <port>" once it
listens, then one line per request it serves: "READ <address> <count>" or
"WRITE <address> <v1,v2,...>". Commands on stdin, one per line:
"set <address> <value>" changes a register, "fail on" / "fail off" makes
every request get an exception reply (illegal data address); each command
is confirmed by "DONE <command>" once it holds.
"""
import asyncio
import socket
import sys
import threading

from pymodbus.datastore import (ModbusSequentialDataBlock, ModbusServerContext,
                                ModbusSlaveContext)
from pymodbus.framer.socket_framer import ModbusSocketFramer
from pymodbus.server.async_io import ModbusTcpServer

HOLDING = 3


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


class ReportingContext(ModbusSlaveContext):
    failing = False

    def validate(self, fc_as_hex, address, count=1):
        if self.failing:
            return False
        return super().validate(fc_as_hex, address, count)

    def getValues(self, fc_as_hex, address, count=1):
        if fc_as_hex == 3:
            say(f"READ {address} {count}")
        return super().getValues(fc_as_hex, address, count)

    def setValues(self, fc_as_hex, address, values):
        if fc_as_hex in (6, 16):
            say(f"WRITE {address} {','.join(str(v) for v in values)}")
        super().setValues(fc_as_hex, address, values)


def read_commands(slave):
    for line in sys.stdin:
        parts = line.split()
        if len(parts) == 3 and parts[0] == "set":
            ModbusSlaveContext.setValues(slave, HOLDING, int(parts[1]), [int(parts[2])])
        elif len(parts) == 2 and parts[0] == "fail":
            slave.failing = parts[1] == "on"
        say("DONE " + " ".join(parts))


async def main():
    block = ModbusSequentialDataBlock(0, [100 + i for i in range(11)])
    slave = ReportingContext(hr=block, zero_mode=True)
    context = ModbusServerContext(slaves=slave, single=True)
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    server = ModbusTcpServer(context, ModbusSocketFramer, None, ("127.0.0.1", port),
                             allow_reuse_address=True)
    task = asyncio.ensure_future(server.serve_forever())
    await server.serving
    threading.Thread(target=read_commands, args=(slave,), daemon=True).start()
    say(f"READY {port}")
    await task


if __name__ == "__main__":
    asyncio.run(main())
