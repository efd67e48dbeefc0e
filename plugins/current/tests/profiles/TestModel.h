// A model that exists in the tests only: the Tintara T1 without LAN fax and accounting, with its
// job types numbered its own way and its printer status in the HTTPS dialect. Built as a plugin of
// its own, it shows that a variant is a profile: the shared code follows its tables and it exports
// none of the parts it lacks.
#pragma once

#include "profiles/TintaraT1.h"

namespace kest::test {

inline constexpr ModelProfile kTestModelProfile = [] {
    ModelProfile p = kTintaraT1Profile;
    p.modelToken = "TestModel";
    p.displayName = "Corvane Test Model";
    p.capabilities &= ~Capabilities({ModelCapability::LanFax, ModelCapability::Accounting});
    p.jobKinds = {JobKind::Normal, JobKind::Saved, JobKind::Secure, JobKind::Proof, JobKind::Delay};
    // Printer status over HTTPS with the lasting fall-back to HTTP, a duplex unit among the
    // installable options, and trays from 3 on by the installed lower trays.
    p.operations.statusTransport = StatusTransport::HttpsWithHttpFallback;
    p.installableOptions = {"InstOptLowerTrays", "InstOptFinisher", "InstOptDuplexUnit",
                            "InstOptSavedJob",   "JBAEnabled",      "CSAFDI"};
    p.deviceInstallableOptions = p.installableOptions;
    p.dialogFeatures.installableOptions = {"InstOptLowerTrays", "InstOptFinisher",
                                           "InstOptDuplexUnit", "InstOptSavedJob"};
    p.lowerTrays = kLowerTraysOnePerUnit;
    return p;
}();

}  // namespace kest::test
