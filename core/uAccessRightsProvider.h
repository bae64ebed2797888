#pragma once

// What the main window needs of the users and rights layer: the logged-in
// user's level for a numbered right, 7 (no access) to 10 (full). The access
// group manager implements it; the main window holds it without owning it.
class TAccessRightsProvider {
public:
    virtual ~TAccessRightsProvider() = default;
    virtual int GetAccessLevel(int idRight) = 0;
};

// Access levels of a right.
namespace AccessLevel {
inline constexpr int None = 7;
inline constexpr int ReadOnly = 8;
inline constexpr int OwnRecords = 9;
inline constexpr int Full = 10;
} // namespace AccessLevel
