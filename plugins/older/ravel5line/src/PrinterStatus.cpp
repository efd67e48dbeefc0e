// Line A's printer status: the SNMPv3 set-up over the host's "BiDiSession" (v2c when the printer
// does not take v3), switching off, the set-up dialog's OK, the status block's level pictures and
// toner tooltip, and the custom media types the printer names.
#include <olderplugin/Ravel5Line.h>

#include <basekit/Logging.h>
#include <olderplugin/DialogLists.h>
#include <olderplugin/PrinterBase.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>

#include <string>

extern "C" {
// The custom media types' objects and code, exported by name: the type names and their
// visibility on the device (below the maker's private arc; the second name spelled as it has
// always been exported), the writer's feature whose option codes name them, and the code's
// pattern (its "%s" the name as a PostScript string's inside).
const char* pMediaPDLOIDBase = "1.3.6.1.4.1.253.8.55.75.2.1.7.1";
const char* pMediaVisibiltiyOIDBase = "1.3.6.1.4.1.253.8.55.75.2.1.8.1";
const char* pPDLFeatureKey = "QelPaperType";
const char* pPDLFormat = "userdict /corvane$MediaClass (%s) put";
}

namespace older {

bool InitializeBiDi(bool reset)
{
    if (reset) biDiSetUp = false;
    if (biDiSetUp) return true;
    const Ravel5LineProfile& profile = ravel5line::Profile();
    if (pBiDiMediaList == nullptr) pBiDiMediaList = new std::vector<BiDiMediaEntry*>;
    pBiDi = static_cast<BaseBiDiSession*>(pDriverDirector->fetchResource("BiDiSession"));
    const std::string address = pDriverGlobals->getTargetAddress();
    if (pBiDi == nullptr || address.empty()) {
        DisableBiDi();
        return false;
    }
    // SHA authentication and AES privacy for the v3 account.
    pBiDi->setSessionParameter("v3AuthProto", 3);
    pBiDi->setSessionParameter("v3PrivProto", 5);
    if (!OpenStatusSession(address.c_str())) {
        DisableBiDi();
        return false;
    }
    ShowWidget("BiDiBlockFixed", true);
    // Line A builds no printer media menu (SetBiDiPaperTypes is empty in it): the tray media
    // only choose the best fitting tray.
    if (profile.readsTrayMedia) ParseBiDiPaperStrings();
    if (ShowStatusAddress()) {
        biDiSetUp = true;
    } else {
        SetWidgetPropertyByName("BiDiDisabled", "Value", nullptr, 1, 0, 0.0f);
        biDiSetUp = !profile.clearsSetUpWithoutAddress;
    }
    return biDiSetUp;
}

}  // namespace older

namespace older::ravel5line {

namespace {

constexpr const char* kLevelBands[] = {"Empty", "1-24", "25-49", "50-74", "75-99", "Full"};

bool ReadLevel(const BiDiConsumableInfo& consumable, long& level)
{
    return pBiDi != nullptr &&
           pBiDi->getRecipientData(consumable.levelSection.c_str(), consumable.index, level);
}

}  // namespace

void SetOffTabMimic(const char* prefix, int levelClass)
{
    const std::string base = prefix;
    if (Profile().levelPictures == LevelPictures::FullOrEmpty) {
        for (const char* suffix : {"Unknown", "Empty", "50-74", "Full"})
            ShowWidget((base + suffix).c_str(), false);
        if (levelClass == -2) ShowWidget((base + "Unknown").c_str(), true);
        if (levelClass == 0) ShowWidget((base + "Empty").c_str(), true);
        if (levelClass == 3) ShowWidget((base + "50-74").c_str(), true);
        if (levelClass == 5) ShowWidget((base + "Full").c_str(), true);
        return;
    }
    ShowWidget((base + "Unknown").c_str(), false);
    for (const char* band : kLevelBands) ShowWidget((base + band).c_str(), false);
    if (levelClass == -2) {
        ShowWidget((base + "Unknown").c_str(), true);
    } else if (levelClass >= 0 && levelClass <= 5) {
        ShowWidget((base + kLevelBands[levelClass]).c_str(), true);
    }
}

void UpdateOffTabConsumableStatus()
{
    if (pBiDiConsumableList == nullptr) return;
    const bool bands = Profile().levelPictures == LevelPictures::SevenBands;
    for (const BiDiConsumableInfo* consumable : *pBiDiConsumableList) {
        long level = 0;
        int levelClass = 0;
        if (ReadLevel(*consumable, level) && level != -2) {
            // Worked out in 64 bits: the printer's level may be any integer.
            levelClass = !bands ? 5
                         : consumable->maximumLevel > 0
                             ? static_cast<int>(5LL * level / consumable->maximumLevel)
                             : -1;
        }
        SetOffTabMimic(consumable->widgetPrefix.c_str(), levelClass);
    }
}

void SetTonerStatusTooltip(const char* widget, int first, int count)
{
    if (pBiDi == nullptr || pBiDiConsumableList == nullptr) return;
    if (Profile().tonerTooltip == TonerTooltipForm::PrinterScale) {
        std::string text;
        for (int i = first; i < count; ++i) {
            std::string description;
            if (!ReadText("prtMarkerSuppliesDescription", i, description)) break;
            long level = 0;
            const bool known =
                pBiDi->getRecipientData("prtMarkerSuppliesLevel", i, level) && level >= 0;
            if (i > first) text += "\n";
            text += description + ":  " + std::to_string(known ? level / 3232 * 100 : 0) + "%";
        }
        SetWidgetPropertyByName(widget, "Tooltip", text.c_str(), 0, 0, 0.0f);
        return;
    }
    const bool fifths = Profile().tonerTooltip == TonerTooltipForm::FifthsOfMaximum;
    // The consumables are walked from the head of the list whatever `first` is: the toners lead it.
    auto consumable = pBiDiConsumableList->begin();
    std::string text;
    for (int i = first; i < count; ++i) {
        std::string description;
        if (!ReadText("prtMarkerSuppliesDescription", i, description)) break;
        text += description + ":  ";
        long level = 0;
        const bool known =
            pBiDi->getRecipientData("prtMarkerSuppliesLevel", i, level) && level >= 0;
        const long long maximum = consumable != pBiDiConsumableList->end()
                                      ? (*consumable)->maximumLevel * (fifths ? 5LL : 1LL)
                                      : 0;
        const long long percent = known && maximum > 0 ? 100LL * level / maximum : 0;
        text += std::to_string(percent) + (fifths ? "%" : "%  ");
        if (consumable != pBiDiConsumableList->end()) ++consumable;
        if (fifths ? i < count - 1 : i <= 2) text += "\n";
    }
    SetWidgetPropertyByName(widget, "Tooltip", text.c_str(), 0, 0, 0.0f);
}

void RefreshCustomMediaTypeInfo()
{
    const Ravel5LineProfile& profile = Profile();
    printerbase::RefreshCustomMediaTypeInfo(
        profile.firstCustomType, profile.customTypeCount, pMediaPDLOIDBase, pMediaVisibiltiyOIDBase,
        pPDLFeatureKey, pPDLFormat,
        {.typeMenuFeature = profile.common.typeMenuGroup,
         .hideWithoutStatus = profile.hidesCustomTypesWithoutStatus,
         .writerOffset = profile.customTypeWriterOffset});
}

void BiDiSetupOk()
{
    SaveFeaturesWithCurrentValue(BiDiSetupDialogFeatureList);
    int index = 0;
    if (GetFeatureOptValue("BiDiActivation", &index) == -1.0f || index == 0) {
        ShowWidget("BiDiBlockFixed", false);
        ShowWidget("BiDiSetupDialog", false);
        return;
    }
    char entry[kAddressEntrySize + 1] = {};
    GetWidgetPropertyByName("BiDiIPAddress", "Value", entry, sizeof entry, nullptr, nullptr,
                            nullptr);
    pDriverGlobals->setTargetAddress(entry);
    if (Profile().registersPrinterAddress) {
        // The director keeps the line's one address buffer: refilled, registered once.
        const char* kept = KeepPrinterAddress(pDriverGlobals->getTargetAddress().c_str());
        if (pDriverDirector->fetchResource("PrinterIPAddress") != kept)
            pDriverDirector->registerResource("PrinterIPAddress", const_cast<char*>(kept));
    }
    M50InitializeWithBiDiAndFax();
    InitializeBiDi(true);
    ShowWidget("BiDiBlockFixed", true);
    if (pBiDi != nullptr) FillStatusDisplays(Profile().common.statusBlockMimic);
    ShowWidget("BiDiSetupDialog", false);
}

}  // namespace older::ravel5line
