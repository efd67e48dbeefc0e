// The test callback library: what its routines record.
#pragma once

#include <features/FeatureTypes.h>

struct TestCallbackRecord {
    int updates = 0;
    int loads = 0;
    int lastMode = -1;
    int loadStatus = 0;
    int updatesDuringLoad = 0;
    int ticketCalls = 0;
    CoreFeatureSet* lastFeatureSet = nullptr;
    xmlNode* lastParent = nullptr;
};

extern TestCallbackRecord gTestCallbacks;
