// The Corvane Ravel R2: a colour printer with job storage, three optional lower trays, an
// optional finisher and hole punch and a model configuration option, without LAN fax,
// accounting, transparency separators, delay print or post-fuser inserter, written as its
// differences from the Tintara T1. Its printer status, saved jobs and covers are the Ravel R1's;
// its booklet dialog is the Tintara T1's (its finishers fold: booklet finishing is among what
// Cancel restores); it alone converts the custom size between its units.
#pragma once

#include "profiles/RavelR1.h"
#include "profiles/TintaraT1.h"

namespace kest {

inline constexpr ModelProfile kRavelR2Profile = [] {
    ModelProfile p = kTintaraT1Profile;
    p.modelToken = "RavelR2";
    p.displayName = "Corvane Ravel R2";
    p.mediaTableKey = "Fennick-Media";
    p.customPaperSizeIndex = 25;
    p.capabilities &=
        ~Capabilities({ModelCapability::LanFax, ModelCapability::Accounting,
                       ModelCapability::Separators, ModelCapability::PostFuserInserter});
    p.capabilities |= Capabilities({ModelCapability::PaperUnitConversion});
    p.jobKinds = {JobKind::Normal, JobKind::Secure, JobKind::Proof, JobKind::Saved,
                  JobKind::PersonalRelease};
    p.installableOptions = {"InstOptLowerTrays", "InstOptFinisher", "InstOptModel"};
    p.deviceInstallableOptions = {"InstOptLowerTrays", "InstOptFinisher", "HolePunchUnits",
                                  "InstOptModel"};
    p.dialogFeatures.installableOptions = p.deviceInstallableOptions;
    p.dialogFeatures.separators = {};
    p.dialogFeatures.accountingSetup = {};
    p.dialogFeatures.savedJob = kRavelR1Profile.dialogFeatures.savedJob;
    p.operations.statusTransport = kRavelR1Profile.operations.statusTransport;
    p.operations.savedJobScheme = kRavelR1Profile.operations.savedJobScheme;
    p.operations.coverScheme = kRavelR1Profile.operations.coverScheme;
    p.savedJobPrivacyFeature = kRavelR1Profile.savedJobPrivacyFeature;
    p.savedJobContext = true;
    p.lanFaxWindow = false;
    p.mediaPictures = {{{{4}, 21, false}, {{13}, 1, false}}, 41};
    // Trays 1 and 2 always; the three lower trays (3 to 5) for "InstOptLowerTrays" 2 only.
    p.lowerTrays = {{{{2}, 3}}, 0, 2};
    p.statusTrays = 5;
    // Its log texts name it where every other build names the Tintara T1.
    p.fixedLogToken = "RavelR2";
    return p;
}();

}  // namespace kest
