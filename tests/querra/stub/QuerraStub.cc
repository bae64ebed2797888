// Writes one line per event into the file QUERRA_STUB_LOG names.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Appends and closes the file for each event, so that a line is written out before the next call
// and repeated loads add to the same log. Without the variable nothing is logged.
void Log(const char* line) {
    const char* path = std::getenv("QUERRA_STUB_LOG");
    if (!path)
        return;
    if (FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s\n", line);
        std::fclose(file);
    }
}

// Runs while the library is being loaded, so "load" comes before a caller can reach "init".
__attribute__((constructor)) void Loaded() {
    Log("load");
}

__attribute__((destructor)) void Unloaded() {
    Log("unload");
}

} // namespace

extern "C" __attribute__((visibility("default"))) void InitializeQuerra() {
    Log("init");
}

extern "C" __attribute__((visibility("default"))) void ShowQuerra(int32_t cliHandle, int32_t ibxHandle,
                                                                  int32_t language, int32_t driverKind) {
    char line[96];
    // Four numbers of at most 11 characters make a line of at most 52, well within the buffer.
    std::snprintf(line, sizeof line, "show %d %d %d %d", cliHandle, ibxHandle, language, driverKind);
    Log(line);
}

extern "C" __attribute__((visibility("default"))) void UnInitializeQuerra() {
    Log("uninit");
}
