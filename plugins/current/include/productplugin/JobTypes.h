// The job types: the "CurrentIntValue" of the feature "JobType".
#pragma once

namespace kest {

enum JobType : int {
    kJobNormal = 0,
    kJobSecure = 1,
    kJobDelay = 2,
    kJobProof = 3,
    kJobSaved = 4,
    kJobLanFax = 5,
};

}  // namespace kest
