// The Tintara T1: the family's first model, and the base the later models are written against.
#pragma once

#include <productplugin/ModelProfile.h>

namespace kest {

// Builds the base profile at compile time by filling a ModelProfile field by field. The Opalis K1,
// Ravel R1 and Ravel R2 profiles start as copies of it and then overwrite what differs, and the
// Ravel R3 inherits through the Opalis K1. A value changed here therefore reaches each later model
// that does not set that field itself. BuiltModel can return a reference because the constant
// lives for the whole run.
inline constexpr ModelProfile kTintaraT1Profile = [] {
    // Fields not set below, such as lowerTrays and pageLimitWarning, keep the defaults of
    // ModelProfile.
    ModelProfile p;
    p.modelToken = "TintaraT1";
    p.displayName = "Corvane Tintara T1";
    p.mediaTableKey = "Quenby-Media";
    // SpecialPages sends opening and cancelling the covers dialog to the special pages list's own
    // entries.
    p.capabilities = Capabilities(
        {ModelCapability::LanFax, ModelCapability::Accounting, ModelCapability::Separators,
         ModelCapability::Inserts, ModelCapability::Exceptions, ModelCapability::Colour,
         ModelCapability::Finisher, ModelCapability::SavedJobs, ModelCapability::SpecialPages});
    // With the inserter, covers chosen by size, type and colour copy five choices between front
    // and back instead of four; a reset still covers four.
    p.capabilities |= Capabilities({ModelCapability::PostFuserInserter});
    p.jobKinds = {JobKind::Normal, JobKind::Secure, JobKind::Delay,
                  JobKind::Proof,  JobKind::Saved,  JobKind::LanFax};
    // Assignment replaces a list whole, so a later model restates the entries it keeps.
    p.installableOptions = {"InstOptLowerTrays", "InstOptFinisher", "InstOptLanFax",
                            "InstOptSavedJob",   "InstOptPPI",      "InstOptFoldUnit",
                            "JBAEnabled",        "CSAFDI"};
    p.deviceInstallableOptions = {
        "InstOptLowerTrays", "InstOptFinisher", "HolePunchUnits", "InstOptLanFax",
        "InstOptSavedJob",   "JBAEnabled",      "CSAFDI"};
    p.dialogFeatures.secure = {"PassCode", "ConfirmPass"};
    p.dialogFeatures.delay = {"DelayHr", "DelayMin", "PrintAmpm"};
    p.dialogFeatures.savedJob = {"SaveAndPrint",  "SavedFilename",       "SavedFolder",
                                 "SaveSecureJob", "SecureSavedPassCode", "SecureSavedConfirmPass"};
    p.dialogFeatures.separators = {"SeparatorType", "SeparatorColor"};
    p.dialogFeatures.bookletOptions = {"BookletFinishing",   "PageLayout",      "NUpOutlines",
                                       "EdgeToEdgePrinting", "FitNewPaperSize", "GutterValue",
                                       "CreepValue"};
    p.dialogFeatures.installableOptions = {"InstOptLowerTrays", "InstOptFinisher", "HolePunchUnits",
                                           "InstOptLanFax", "InstOptSavedJob"};
    p.dialogFeatures.colourOptions = {"ColorAdjustment", "LightenDarken"};
    p.dialogFeatures.textOptions = {"FontName",          "Orientation",        "MarginUnits",
                                    "TopMarginInches",   "BottomMarginInches", "LeftMarginInches",
                                    "RightMarginInches", "FontSize",           "TopMarginCM",
                                    "BottomMarginCM",    "LeftMarginCM",       "RightMarginCM"};
    // CustomSizeOfPage falls back to the last two when a special page has no usable size of its
    // own.
    p.dialogFeatures.customPaper = {"PaperWidthMM",      "PaperHeightMM", "PaperWidthInches",
                                    "PaperHeightInches", "MediaSizeXDim", "MediaSizeYDim"};
    p.dialogFeatures.advancedPaper = {"AdvPaperSize", "AdvPaperType",  "AdvPaperColor",
                                      "AdvPaperTray", "MediaSizeXDim", "MediaSizeYDim"};
    p.dialogFeatures.accountingSetup = {"JBAEnabled",    "AcctPrompt",     "AcctType",
                                        "ConcealUserID", "ConcealAccount", "JBAUserID",
                                        "CSAFDI",        "JBAAccountID",   "AcctColorModeSwitch"};
    p.dialogFeatures.statusSetup = {"BiDiActivation", "BiDiIPAddress"};
    // OnCustomSize compares a size feature's current index with this: 23 is custom here, 22 is
    // not. It must match the option's position in the size lists.
    p.customPaperSizeIndex = 23;
    p.aboutTitleSize = 18432;
    p.accountingCancelMessage =
        "This job has been canceled.\n\nA job cannot be submitted without Accounting Codes when "
        "Accounting is enabled.";
    // Transparencies, type 4 and type 5 have pictures of their own.
    p.mediaPictures = {{{{11}, 1, false}, {{4}, 23, false}, {{5}, 45, false}}, 67};
    return p;
}();

}  // namespace kest
