#pragma once

#include "cConnectionFb.h"
#include "cManagerDictionaries.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerWeightingTypes.h"
#include "support/FirebirdTestDb.h"
#include "uMasterDataAccess.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

// A copy of the full database, the shared connection open on it, user 1
// logged in with full rights, and fresh master-data managers.
class MasterDataDbTest : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        TMasterDataAccess::Install([this](const QVariant&, qint32) { return canModify; }, [] { return 1; });
    }

    void TearDown() override {
        TManagerWeightingTypes::ReleaseInstance();
        TManagerElemAttribTypes::ReleaseInstance();
        TManagerDictionaries::ReleaseInstance();
        TMasterDataAccess::Uninstall();
        LocalDatabaseTest::TearDown();
    }

    // Runs one statement with positional values; the first column of the
    // first row (invalid when there is none).
    QVariant Sql(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString() << " " << sql.toStdString();
        return query.next() ? query.value(0) : QVariant();
    }

    qint32 Count(const QString& sql, const QVariantList& values = {}) { return Sql(sql, values).toInt(); }

    bool canModify = true;
};
