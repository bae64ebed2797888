#pragma once

#include <QString>

// Where the checkout and its build folder lie. Kept out of the compile
// definitions of every test source, so a checkout in another folder still
// reuses the compiler cache: only TestPaths.cpp knows the absolute paths.
namespace TestPaths {
// A path inside the checkout; relative starts with "/".
QString Source(const QString& relative);
// A path inside the build folder; relative starts with "/".
QString Binary(const QString& relative);
} // namespace TestPaths
