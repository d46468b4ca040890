// Single-instance lock: a second holder is refused until the first lets go.
#include "platform/instance_lock.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

using k7::platform::InstanceLock;

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstEnds) {
    k7::test::TempDir dir;
    {
        InstanceLock first("KestrelDuoPCApp", dir.Path());
        EXPECT_EQ(first.GetState(), InstanceLock::State::Acquired);
        InstanceLock second("KestrelDuoPCApp", dir.Path());
        EXPECT_EQ(second.GetState(), InstanceLock::State::HeldElsewhere);
        InstanceLock other("SomethingElse", dir.Path());
        EXPECT_EQ(other.GetState(), InstanceLock::State::Acquired);
    }
    InstanceLock again("KestrelDuoPCApp", dir.Path());
    EXPECT_EQ(again.GetState(), InstanceLock::State::Acquired);

    InstanceLock nowhere("KestrelDuoPCApp", dir / "missing");
    EXPECT_EQ(nowhere.GetState(), InstanceLock::State::Failed);
}
