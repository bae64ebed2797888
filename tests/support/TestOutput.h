#pragma once

#include <QString>

class QWidget;

// Files a test leaves for people to look at (screenshots) go under the
// build's test-output folder, never to fixed places outside the build.
namespace TestOutput {

// The path of name inside the test-output folder, which is created.
QString FilePath(const QString& name);

// Saves what the widget shows as a PNG named name; false when it could not.
bool SaveScreenshot(QWidget* widget, const QString& name);

} // namespace TestOutput
