// A model that exists in the tests only: the Tintara T1 without LAN fax and accounting, with its
// job types numbered its own way. Built as a plugin of its own, it shows that a variant is a
// profile: the shared code follows its tables and it exports none of the parts it lacks.
#pragma once

#include "profiles/TintaraT1.h"

namespace kest::test {

inline constexpr ModelProfile kTestModelProfile = [] {
    ModelProfile p = kTintaraT1Profile;
    p.modelToken = "TestModel";
    p.displayName = "Corvane Test Model";
    p.capabilities &= ~Capabilities({ModelCapability::LanFax, ModelCapability::Accounting});
    p.jobKinds = {JobKind::Normal, JobKind::Saved, JobKind::Secure, JobKind::Proof, JobKind::Delay};
    p.installableOptions = {"InstOptLowerTrays", "InstOptFinisher", "InstOptSavedJob"};
    return p;
}();

}  // namespace kest::test
