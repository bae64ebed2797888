#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh data folder for one test: VAGOMIR_DATA_DIR points at it while the
// test runs and the previous value comes back afterwards.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // The folder with a trailing separator, as the toolbox returns folders.
    QString path() const;
    // A path inside the folder.
    QString filePath(const QString& relative) const;
    // Writes text (UTF-8) to a file inside the folder, creating sub-folders.
    QString writeFile(const QString& relative, const QByteArray& content) const;

private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};

// Fixture base for tests that need a data folder.
class DataFolderTest : public ::testing::Test {
protected:
    TempDataFolder dataFolder;
};
