#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class QLibrary;

// The loader of the SQL console library (libQuerra.so, beside the program).
// The first opening of the console loads it and calls its initialise entry;
// every opening calls its show entry with the program's attachment handle and
// language, which opens one more console window. The library stays loaded
// until the program's connection is closed or replaced, or the program ends:
// then it is uninitialised (its windows closed, their transactions rolled
// back) and unloaded. Only four integers pass; nothing allocated on one side
// is freed on the other.
//
// A library file or entry point that is missing opens nothing and shows
// nothing (a line goes to the log); the next opening tries again.
class TManagerDLL {
public:
    static constexpr const char* kLibraryFile = "libQuerra.so";

    static TManagerDLL* GetInstance();
    // nullptr when no loader exists.
    static TManagerDLL* AccessInstance();
    // Unloads the library and forgets the loader.
    static void ReleaseInstance();

    TManagerDLL() = default;
    ~TManagerDLL();
    TManagerDLL(const TManagerDLL&) = delete;
    TManagerDLL& operator=(const TManagerDLL&) = delete;

    // Only while nothing is loaded: loads libraryPath (empty: the program's
    // folder + libQuerra.so) and calls "InitializeQuerra".
    void Load(const QString& libraryPath = {});
    // Calls "ShowQuerra"(cliHandle, 0, language, 0) when a library is loaded.
    void Show(int32_t cliHandle, int32_t language);
    // Calls "UnInitializeQuerra", then unloads the library.
    void Unload();
    bool IsLoaded() const;

private:
    std::unique_ptr<QLibrary> library_;
};
