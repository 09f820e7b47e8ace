#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "platform/Store.h"
#include "playerdata/net/IRVManager.h"
#include "services/store/IAPManager.h"
#include "support/EngineTest.h"

namespace {

class StoreRestartTest : public EngineTest {
protected:
    ~StoreRestartTest() override
    {
        Settings::Current() = {};
        Reachability::Poll();
        Store::Reset();
    }

    // The platform layer reads the network's state at the start of each frame.
    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Reachability::Poll();
            RunFrames();
        }
    }
};

} // namespace

// A purchase service that could not start while the network was away starts again the moment it is back, and not
// before.
TEST_F(StoreRestartTest, AFailedStartIsTriedAgainWhenTheNetworkComesBack)
{
    Store::Reset();
    Settings::Current().offline = true;
    Settings::Current().store = ServiceMode::Absent;
    Make<IRVManager>();
    const Ref<IAPManager> store = Make<IAPManager>();
    Frames(3);
    ASSERT_TRUE(store->IsStoreInitFailed);

    // The service could now start, but the network is still away.
    Settings::Current().store = ServiceMode::Simulated;
    Frames(3);
    EXPECT_FALSE(store->IsStoreInitialized);

    Settings::Current().offline = false;
    Frames(3);
    EXPECT_TRUE(store->IsStoreInitialized);
    EXPECT_FALSE(store->IsStoreInitFailed);
}
