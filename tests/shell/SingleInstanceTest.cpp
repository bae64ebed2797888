/*
 * Checks that one data folder has one running instance: a later start sends its arguments to the
 * first and gives up, while other folders run independently. A fresh id per test keeps these
 * instances apart from other tests and from an installed program.
 */
#include "uSingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {
QString FreshId() {
    return QUuid::createUuid().toString();
}
} // namespace

TEST(SingleInstanceTest, SecondStartHandsItsArgumentsToTheFirstAndAFreeSlotIsTakenAgain) {
    QTemporaryDir data;
    const QString id = FreshId();
    // Held by pointer so that it can be destroyed in mid-test, which frees the slot for the third
    // start.
    auto first = std::make_unique<TSingleInstance>(data.path(), id);
    ASSERT_TRUE(first->Start({"Vagomir"}));
    QSignalSpy handOver(first.get(), &TSingleInstance::HandOverReceived);

    // The same folder spelled another way is the same installation.
    TSingleInstance second(data.path() + "/./", id);
    EXPECT_FALSE(second.Start({"Vagomir", "--scale", "zażółć"}));
    ASSERT_TRUE(handOver.wait(5000));
    EXPECT_EQ(handOver.first().first().toStringList(), (QStringList{"Vagomir", "--scale", "zażółć"}));

    first.reset();
    TSingleInstance third(data.path(), id);
    EXPECT_TRUE(third.Start({"Vagomir"}));
}

TEST(SingleInstanceTest, InstallationsInOtherDataFoldersRunSideBySide) {
    QTemporaryDir one;
    QTemporaryDir two;
    const QString id = FreshId();
    TSingleInstance first(one.path(), id);
    TSingleInstance second(two.path(), id);
    EXPECT_TRUE(first.Start({"Vagomir"}));
    EXPECT_TRUE(second.Start({"Vagomir"}));
    EXPECT_TRUE(first.IsFirst());
    EXPECT_TRUE(second.IsFirst());
    EXPECT_NE(first.ServerName(), second.ServerName());
}

TEST(SingleInstanceTest, LongCommandLineIsCutToTheMessageLimitOnACharacterBoundary) {
    // In UTF-8 the argument takes 20000 bytes, more than a message may hold. A cut through the
    // middle of a character would leave a damaged last one, and startsWith() below would fail.
    const QString longArgument = QString(10000, QChar(0x17C)); // "ż", two bytes each in UTF-8
    const QByteArray message = TSingleInstance::BuildMessage({"Vagomir", longArgument});
    EXPECT_LE(message.size(), TSingleInstance::MaxMessageBytes);
    EXPECT_EQ(message.back(), '\0');
    const QStringList parsed = TSingleInstance::ParseMessage(message);
    ASSERT_EQ(parsed.size(), 2);
    EXPECT_EQ(parsed[0], "Vagomir");
    EXPECT_TRUE(longArgument.startsWith(parsed[1]));
    EXPECT_GT(parsed[1].size(), 2000);
}
