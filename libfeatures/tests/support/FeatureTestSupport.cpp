/*
 * Counts driver feature updates through one process-wide callback held for a counter object's
 * lifetime, resolves golden and data file names against their folders, and clears global bindings
 * between tests.
 */
#include "FeatureTestSupport.h"

#include <cstdlib>

#include <features/FeatureAPI.h>
#include <testsupport/Files.h>

#include "TestCallbacks.h"

namespace kest::test {

namespace {

// The callback takes no argument, so the count is shared: constructing a second UpdateCounter
// zeroes the first one's count, and destroying either unbinds the callback for both.
int gUpdates = 0;

bool countUpdate()
{
    ++gUpdates;
    return true;
}

}  // namespace

UpdateCounter::UpdateCounter()
{
    gUpdates = 0;
    setLoadingJobTicketFlag(false);
    setDriverFeatureUpdateCallback(countUpdate);
}

UpdateCounter::~UpdateCounter()
{
    setDriverFeatureUpdateCallback(nullptr);
    setLoadingJobTicketFlag(false);
}

int UpdateCounter::count() const
{
    return gUpdates;
}

void UpdateCounter::reset()
{
    gUpdates = 0;
}

std::string ReadGolden(const std::string& name)
{
    return ReadFile(std::string(FEATURES_GOLDEN_DIR) + "/" + name);
}

void MaybeUpdateGolden(const std::string& name, const std::string& text)
{
    // Presence alone counts: a value of "0" also rewrites the file.
    if (std::getenv("KEST_UPDATE_GOLDEN"))
        WriteFile(std::string(FEATURES_GOLDEN_DIR) + "/" + name, text);
}

std::string ReadTestData(const std::string& name)
{
    return ReadFile(std::string(FEATURES_TEST_DATA_DIR) + "/" + name);
}

void ResetFeatureModelState()
{
    setDriverFeatureUpdateCallback(nullptr);
    setLoadingJobTicketFlag(false);
    kest::SetCustomLoadVRMKHandler(nullptr);
    // A fresh record restores the defaults, such as lastMode -1.
    gTestCallbacks = TestCallbackRecord();
}

}  // namespace kest::test
