/*
 * Checks the texts CallChain builds from the CallFrame objects alive on it, innermost call first,
 * and that frames leave the chain when they go out of scope.
 */
#include "platform/runtime/CallChain.h"

#include <gtest/gtest.h>

namespace griv::runtime {
namespace {

TEST(CallChain, CancelReportPutsEachCallOnItsOwnLine) {
    CallChain chain;
    EXPECT_EQ(chain.cancelReport(), "\nCancelled at: ");
    CallFrame outer(chain, "MAIN", 10);
    // setLine changes the innermost frame's line, here MAIN's, before pickList is pushed.
    chain.setLine(42);
    CallFrame inner(chain, "pickList", 7);
    EXPECT_EQ(chain.cancelReport(), "\nCancelled at: pickList(7)\nMAIN(42)\n");
}

TEST(CallChain, QuitReportEndsInTwoBlanks) {
    CallChain chain;
    EXPECT_EQ(chain.quitReport("Error X/1  Y: z"), "\nError X/1  Y: z");
    {
        CallFrame outer(chain, "MAIN", 10);
        CallFrame inner(chain, "FCLASSIFICA", 55);
        EXPECT_EQ(chain.quitReport("Error X/1  Y: z"),
                  "\nError X/1  Y: z\nCalled from FCLASSIFICA(55)  \nCalled from MAIN(10)  ");
    }
    EXPECT_EQ(chain.depth(), 0U);
}

}  // namespace
}  // namespace griv::runtime
