#pragma once

#include <QString>

#include <functional>

class TCardReaderTrans;

// The main window's card reader (owner 0). It is created unopened when the
// devices are installed and lives until the application ends; the card
// assignment window configures and opens it. Every card it reads goes to
// each listener in the order they were added.
class TMainCardReader {
public:
    TMainCardReader() = delete;

    // Null before InstallDevicesShellHooks().
    static TCardReaderTrans* Reader();
    static void AddCardListener(std::function<void(const QString& cardText)> listener);
};

// Creates the main window's card reader. Call once, after the application
// object exists.
void InstallDevicesShellHooks();
