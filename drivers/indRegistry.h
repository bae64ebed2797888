#pragma once

#include <QString>

#include <vector>

struct TDriverRow;

// A driver class this build contains, with the variant codes it runs by.
struct TBuiltDriver {
    QString ClassName;
    QString ProfileCodes;
    bool Tcp = false;
    const TDriverRow* Row = nullptr;
};

// Makes every built driver class known to the driver factory. The program
// calls it once at start-up; calling it again does no harm.
void RegisterIndicatorDrivers();

// Every row of every family's table, in family order.
const std::vector<TBuiltDriver>& BuiltIndicatorDrivers();
