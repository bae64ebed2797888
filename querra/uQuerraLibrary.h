#pragma once

#include <cstdint>

namespace Querra {

// What the library's entry points do. The library runs inside the caller's
// QApplication and keeps nothing beyond its open console windows, so that
// after UnInitialize nothing of it is left for the caller to unload under.
class TQuerraLibrary {
public:
    // Throws std::runtime_error when the caller has no QApplication.
    static void Initialize();
    // One more console window; initialises first when the caller did not.
    static void Show(int32_t cliHandle, int32_t ibxHandle, int32_t language, int32_t driverKind);
    // Frees the console windows still open, the last opened first; each
    // rolls back the transactions it still holds.
    static void UnInitialize();
    static int OpenWindowCount();
};

} // namespace Querra
