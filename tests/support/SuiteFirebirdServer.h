#pragma once

// One private Firebird server shared by the tests of a suite: started in the
// suite's SetUpTestSuite, stopped in its TearDownTestSuite; each test makes
// its own database on it, named after the test.
#include "support/FirebirdTestDb.h"
#include "support/FirebirdTestServer.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>

class SuiteFirebirdServer {
public:
    static void Start() {
        if (!FirebirdTestServer::Unavailable().isEmpty())
            return;
        auto server = std::make_unique<FirebirdTestServer>();
        QString error;
        if (server->Start(error))
            running = std::move(server);
        else
            startError = error;
    }
    static void Stop() { running.reset(); }

    // Null when the server could not start (StartError says why).
    static FirebirdTestServer* Get() { return running.get(); }
    static const QString& StartError() { return startError; }

    // A copy of the template on the server, named after the running test.
    static QString CopyForTest(FirebirdTestDb::Kind kind, QString& error) {
        const QString path =
            running->DataFolder() +
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".fdb";
        return FirebirdTestDb::CopyTemplate(kind, path, error) ? path : QString();
    }

private:
    static inline std::unique_ptr<FirebirdTestServer> running;
    static inline QString startError;
};

// For a test's SetUp: skips where no server can run here, fails where it
// should have run and did not.
#define REQUIRE_SUITE_FIREBIRD_SERVER()                                                                      \
    do {                                                                                                     \
        if (const QString why = FirebirdTestServer::Unavailable(); !why.isEmpty())                           \
            GTEST_SKIP() << "No Firebird server here: " << why.toStdString();                                \
        ASSERT_NE(SuiteFirebirdServer::Get(), nullptr) << SuiteFirebirdServer::StartError().toStdString();   \
    } while (false)
