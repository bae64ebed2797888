#pragma once

#include "TempDataFolder.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

class TConnectionFb;

// Databases for tests, built from the scripts the program carries.
//
// A template is built once per script content: the file lives in the build
// folder under test-databases/, named after a hash of every script, so a
// changed script builds a new one and an unchanged one is reused by later
// runs. Test processes that start at once take turns through a lock file;
// the first builds, the others wait and reuse. Tests that write work on a
// copy of the template.
class FirebirdTestDb {
public:
    enum class Kind {
        Base, // the starting schema only (version 1.3.5.31)
        Full, // starting schema + every upgrade step: what a new installation gets
    };

    // Path of the template; empty (and error set) when it cannot be built.
    static QString TemplatePath(Kind kind, QString& error);
    // A private copy of the template at destination (folders created).
    static bool CopyTemplate(Kind kind, const QString& destination, QString& error);
    // An empty database file (no schema) at path.
    static bool CreateEmpty(const QString& path, QString& error);
    // Whether the program carries a step for every version up to its own;
    // until it does, the full template cannot be built.
    static bool HasAllUpgradeSteps();
};

// A test with its own data folder whose database/Vagomir.fdb is a copy of the
// full template, and the shared connection opened on it as a local database.
// The connection singleton is released after each test.
class LocalDatabaseTest : public DataFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A statement on the test's database; a failure fails the test, naming it.
    void Sql(const QString& sql);
    // The first column of the first row, or an invalid value.
    QVariant Scalar(const QString& sql);

    TConnectionFb* connection = nullptr;
};
