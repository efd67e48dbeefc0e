// Shared by the printer status tests: what a status record group holds and what a loopback
// device has been asked.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <features/CoreFeature.h>
#include <features/DriverFeatureDynamicGroup.h>
#include <productplugin/DynamicGroups.h>
#include <testsupport/DeviceServer.h>

namespace kest::test {

// One column of a record group, row by row.
inline std::vector<std::string> Column(const char* group, const char* member)
{
    std::vector<std::string> values;
    CoreFeatureGroup* records = FindDynamicGroup(group);
    EXPECT_NE(records, nullptr) << group;
    for (int i = 0; records != nullptr && i < records->getNumDynamicEntries(); ++i) {
        DriverFeatureStaticGroup* record = records->getDynamicEntryByIndex(i);
        for (int j = 0; record != nullptr && j < record->getNumberOfFeaturesInGroup(); ++j) {
            CoreFeature* feature = record->getGroupFeatureByIndex(j);
            std::string name;
            if (feature == nullptr || !feature->getFeatureProperty("Name", name) || name != member)
                continue;
            std::string value;
            feature->getFeatureProperty("CurrentTextValue", value);
            values.push_back(value);
        }
    }
    return values;
}

// The requests the device has had since `asked` of them; `asked` moves on to all of them.
inline std::vector<std::string> NewRequests(const DeviceServer& server, std::size_t& asked)
{
    const std::vector<std::string> all = server.requests();
    std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(asked, all.size())),
                                   all.end());
    asked = all.size();
    return fresh;
}

}  // namespace kest::test
