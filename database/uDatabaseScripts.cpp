// Holder of the compiled-in SQL scripts; the resource itself is added by CMake.
namespace vagomir {
int DatabaseScriptsAnchor() {
    return 0;
}
} // namespace vagomir
