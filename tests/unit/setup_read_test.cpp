// Reading a setup file through a file system that fails any one call: each failure
// is one line naming the file, the state stays as it was and nothing is left open.
#include "core/setup/setup_file.h"
#include "image/capture_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace {

TEST(SetupFileRead, EveryFailingCallIsOneFailureAndChangesNothing)
{
    const ScratchDir dir;
    const std::string path = dir.file("VarnoltSetup.txt");
    writeFile(path, "tavrosk setup 2\ncamera elevation: 45\n");
    ViewerState setup = startupState;
    setFaultPlan(fileSystemKinds[0], 0);
    const std::optional<Failure> read = readSetupFile(faultyFiles, path.c_str(), startupState, setup);
    ASSERT_FALSE(read) << read->message;
    ASSERT_EQ(setup.cameraPhi, 45);
    const int calls = faultPlan.calls;
    const int descriptors = openDescriptors(dir.path);
    std::set<std::string> failedCalls;
    for (int failAt = 1; failAt <= calls; ++failAt) {
        ViewerState kept = startupState;
        kept.cameraPhi = 77;
        setFaultPlan(fileSystemKinds[0], failAt);
        const std::optional<Failure> failure = readSetupFile(faultyFiles, path.c_str(), startupState, kept);
        const std::string call = faultPlan.failedCall ? faultPlan.failedCall : "nothing";
        faultPlan.failAt = 0;
        failedCalls.insert(call);
        SCOPED_TRACE("failing call " + std::to_string(failAt) + " of " + std::to_string(calls) + " (" + call + ")");
        // Once the file is read whole, closing it can lose nothing.
        if (call == "close") {
            EXPECT_FALSE(failure) << failure->message;
            EXPECT_EQ(kept.cameraPhi, 45);
        } else {
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->message, "could not read " + path + ": Input/output error");
            EXPECT_EQ(kept.cameraPhi, 77);
        }
        EXPECT_EQ(openDescriptors(dir.path), descriptors);
    }
    // Were any of these bypassing the file system given, their failures would go untried.
    EXPECT_EQ(failedCalls, (std::set<std::string>{"open", "fstat", "read", "close"}));
    EXPECT_EQ(dir.entries(), std::set<std::string>{"VarnoltSetup.txt"});
}

}  // namespace
