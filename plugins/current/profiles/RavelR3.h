// The Corvane Ravel R3: a monochrome printer with up to four lower trays, an optional stapling
// finisher, hard disk and duplex unit, jobs held for personal release, covers by printing, type
// and colour, and network accounting; without LAN fax, colour settings, inserts, exception pages
// or the special pages list. Written as its differences from the Opalis K1, whose paper sizes
// (the custom size at option 32), About title size and accounting-cancel message it shares.
#pragma once

#include "profiles/OpalisK1.h"
#include "profiles/RavelR1.h"

namespace kest {

inline constexpr ModelProfile kRavelR3Profile = [] {
    ModelProfile p = kOpalisK1Profile;
    p.modelToken = "RavelR3";
    p.logsModelToken = false;
    p.displayName = "Corvane Ravel R3";
    p.mediaTableKey = "Lanyard-Media";
    p.capabilities &=
        ~Capabilities({ModelCapability::LanFax, ModelCapability::Colour, ModelCapability::Inserts,
                       ModelCapability::Exceptions, ModelCapability::SpecialPages});
    p.jobKinds = {JobKind::Normal, JobKind::Secure,          JobKind::Proof,
                  JobKind::Delay,  JobKind::PersonalRelease, JobKind::Saved};
    p.installableOptions = {"InstOptLowerTrays", "InstOptFinisher", "InstOptHardDrive",
                            "InstOptDuplex",     "JBAEnabled",      "CSAFDI"};
    p.deviceInstallableOptions = p.installableOptions;
    p.dialogFeatures.installableOptions = {"InstOptLowerTrays", "InstOptFinisher",
                                           "InstOptHardDrive", "InstOptDuplex"};
    p.dialogFeatures.bookletOptions = kRavelR1Profile.dialogFeatures.bookletOptions;
    p.dialogFeatures.colourOptions = {};
    p.dialogFeatures.accountingSetup = {"JBAEnabled",     "AcctPrompt", "AcctType", "ConcealUserID",
                                        "ConcealAccount", "JBAUserID",  "CSAFDI",   "JBAAccountID"};
    p.accountingPromptsByColourOrFax = false;
    p.accountingSystems = {AccountingKind::None, AccountingKind::Network};
    p.operations.coverScheme = CoverScheme::PrintingTypeAndColour;
    p.operations.statusTransport = StatusTransport::HttpWithUserQuery;
    p.stateMessageApart = true;
    // Trays 1 and 2, then one more tray for each pair of "InstOptLowerTrays" values (1 and 2 one
    // unit, 3 and 4 two, 5 and 6 three, 7 four); any other value hides trays 3 to 6.
    p.lowerTrays = {.rules = {{{1, 2}, 1}, {{3, 4}, 2}, {{5, 6}, 3}, {{7}, 4}},
                    .otherFilled = 0,
                    .firstTrays = 2};
    // Type 14 and type 4 have pictures of their own; the others show their type over the
    // colour's picture.
    p.mediaPictures = {{{{14}, 1, false}, {{4}, 22, false}}, 43};
    p.customSizeInchUnit = "in";
    p.finishingSummary = FinishingSummaryStyle::LayoutOrStapling;
    p.lanFaxWindow = false;
    return p;
}();

}  // namespace kest
