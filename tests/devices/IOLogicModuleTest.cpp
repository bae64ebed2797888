/*
 * Checks the output queues of an IO logic module and the manager that routes text commands to it.
 * A command holds a module number and an output number, with ON or OFF added to switch the output.
 * A plain query is answered with the state, while a switch is queued in the module.
 */
#include "tkvIOLogicModule.h"

#include <gtest/gtest.h>

namespace {

class IOLogicTest : public ::testing::Test {
protected:
    // The manager is a singleton, so its modules would carry over into the next test.
    void TearDown() override { TManagerIOLogic::ReleaseInstance(); }
    TManagerIOLogic* Manager() { return TManagerIOLogic::GetInstance(); }
};

} // namespace

TEST_F(IOLogicTest, QueuingAnOutputTwiceKeepsOneEntry) {
    TIOLogicModule module(1);
    EXPECT_EQ(module.WorkState(), 0);
    module.QueueOutputOn(3);
    module.QueueOutputOn(3);
    module.QueueOutputOff(5);
    module.QueueOutputOn(8);
    module.QueueOutputOn(-1);
    // The repeated 3 is kept once; 8 and -1 are refused without an entry.
    EXPECT_EQ(module.PendingOn(), QList<int>{3});
    EXPECT_EQ(module.PendingOff(), QList<int>{5});
    EXPECT_EQ(module.WorkState(), TIOLogicModule::WorkStateOutputsPending);
}

TEST_F(IOLogicTest, WithoutModulesCommandsGetNoAnswer) {
    for (const char* command : {"1/3", "1/3/ON", "1/3/OFF", "0/1", "x/1", ""})
        EXPECT_FALSE(Manager()->HandleCommand(QString::fromLatin1(command)).has_value()) << command;
}

TEST_F(IOLogicTest, CommandsReachTheFirstModuleWithThatNumber) {
    Manager()->Modules().push_back(std::make_unique<TIOLogicModule>(2));
    Manager()->Modules().push_back(std::make_unique<TIOLogicModule>(2));
    EXPECT_EQ(Manager()->HandleCommand(QStringLiteral("2/4")), QStringLiteral("OFF"));
    // An accepted switch also returns nothing; only the queue checked below shows that it arrived.
    EXPECT_FALSE(Manager()->HandleCommand(QStringLiteral("2/4/ON")).has_value());
    EXPECT_FALSE(Manager()->HandleCommand(QStringLiteral("2/9")).has_value());
    EXPECT_FALSE(Manager()->HandleCommand(QStringLiteral("3/1")).has_value());
    EXPECT_EQ(Manager()->Modules()[0]->PendingOn(), QList<int>{4});
    EXPECT_TRUE(Manager()->Modules()[1]->PendingOn().isEmpty());
}
