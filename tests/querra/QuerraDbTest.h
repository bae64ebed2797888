#pragma once

#include "support/FirebirdTestDb.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ibase.h>

// A host the way the program is one: its own QIBASE attachment on a copy of
// the database the scripts build, whose native handle the console gets.
class QuerraDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QString error;
        const QString path = folder.filePath(QStringLiteral("querra.fdb"));
        ASSERT_TRUE(FirebirdTestDb::CopyTemplate(FirebirdTestDb::Kind::Base, path, error))
            << error.toStdString();
        host = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("querra-host"));
        host.setDatabaseName(path);
        host.setUserName(QStringLiteral("SYSDBA"));
        host.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        ASSERT_TRUE(host.open()) << host.lastError().text().toStdString();
        handle = HandleOf(host);
        ASSERT_NE(handle, 0u);
    }

    void TearDown() override {
        if (host.isOpen()) {
            host.rollback();
            host.close();
        }
        host = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("querra-host"));
    }

    // The attachment handle QIBASE holds, as the program reads it.
    static isc_db_handle HandleOf(const QSqlDatabase& db) {
        const QVariant value = db.driver()->handle();
        if (!value.isValid() || value.metaType().sizeOf() != int(sizeof(isc_db_handle)))
            return 0;
        return *static_cast<const isc_db_handle*>(value.constData());
    }

    // Runs sql on the host's attachment (committed at once unless the host
    // opened a transaction); fails the test when the statement fails.
    void HostExec(const QString& sql) {
        QSqlQuery query(host);
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString() << "\n" << sql.toStdString();
    }

    QVariant HostValue(const QString& sql) {
        QSqlQuery query(host);
        if (!query.exec(sql) || !query.next())
            return {};
        return query.value(0);
    }

    QTemporaryDir folder;
    QSqlDatabase host;
    isc_db_handle handle = 0;
};
