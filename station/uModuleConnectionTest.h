#pragma once

#include <QString>

#include <functional>
#include <memory>

class QObject;
class TDeviceModule;

// The settings page's connection test of a device module (PLC, measuring
// camera): a module of its own opens host:port on the event loop, and done
// is called once, with an empty text when the connection came up, else
// with why not (refused, no address, or no connection within timeoutMs).
// Nothing waits on the calling thread, and the module is closed and freed
// afterwards. The test belongs to context: when context goes first, the
// test is dropped and done is not called.
void TestModuleConnection(std::unique_ptr<TDeviceModule> module, const QString& host, qint32 port,
                          QObject* context, std::function<void(const QString& failure)> done,
                          int timeoutMs = 5000);

// The settings page's PLC and measuring-camera tests on the real modules.
void InstallModuleConnectionTests();
