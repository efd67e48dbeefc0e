// What the printer reports, shown in the status window (alerts, supplies) and in the status
// block of the main window (device, toner and tray pictures and their tooltips).
#include <olderplugin/PrinterStatus.h>

#include <basekit/Logging.h>
#include <basekit/XmlText.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

extern "C" {
// Turns what the status session reports into rows, pictures and tooltips. M5InitializeBiDiStatus
// creates this list, SetupBiDiConsumableInfoList fills it from the model's profile, and the supply
// displays then read each entry's level through pBiDi. M5RefreshBiDiInfo renews the session's data
// before it rebuilds the supplies and alert lists, while FillStatusDisplays runs the whole
// sequence for the main window's status block. A model can put its own functions in the profile,
// and several steps here hand over to those before doing anything themselves. Both the list and
// pBiDi may be null, so each step that uses one tests it first.
std::vector<BiDiConsumableInfo*>* pBiDiConsumableList = nullptr;
}

namespace older {

namespace {

// Keeps the profile's consumables from being appended again each time FillStatusDisplays runs.
bool gConsumablesSetUp = false;
// No final dot here, unlike the description below: this OID is itself the starting point of the
// alert walk, while the description always gets a row index appended directly.
constexpr const char* kAlertSeverity = "1.3.6.1.2.1.43.18.1.1.2.1";
constexpr const char* kAlertDescription = "1.3.6.1.2.1.43.18.1.1.8.1.";
// Lacks the model's own arc, so it has to go through PrivateOID before it is requested.
constexpr const char* kDeviceState = "8.74.5.2.1.4.2";
// A text the printer answers is shown up to this many bytes.
constexpr std::size_t kDeviceTextLimit = 255;

void Log(int level, const std::string& text)
{
    LogMessage(level, "OlderPlugin", text.c_str());
}

// The status block and window need the consumables of the status window's set-up; without
// them (a status document that did not parse) they do nothing.
bool HaveConsumables(const char* function)
{
    if (pBiDiConsumableList != nullptr) return true;
    Log(3, std::string(function) + "() - the status window is not set up; nothing to show");
    return false;
}

bool ReadLevel(const BiDiConsumableInfo& consumable, long& level)
{
    return pBiDi != nullptr &&
           pBiDi->getRecipientData(consumable.levelSection.c_str(), consumable.index, level);
}

// The media texts of a tray row that can be read, ", " after each but the profile's last.
std::string TrayMedia(int row)
{
    const auto sections = Profile().trayMediaSections;
    std::string media;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        std::string text;
        // The separator depends on the section's position, not on what was read. With three
        // sections, an unreadable middle one gives "first, third", and an unreadable last one
        // leaves "first, second, ".
        if (ReadText(sections[i], row, text)) media += text + (i + 1 < sections.size() ? ", " : "");
    }
    return media;
}

}  // namespace

// An empty answer still counts as read, so callers for whom empty means nothing to show test for
// that themselves.
bool ReadText(const char* section, int row, std::string& text)
{
    if (pBiDi == nullptr || !pBiDi->getRecipientData(section, row, text)) return false;
    if (text.size() > kDeviceTextLimit) text.resize(kDeviceTextLimit);
    return true;
}

// Adds the row first and then fills it, since the data calls name no row. A column is told by its
// position in the vector; its name may repeat, as "String" does in the supplies rows.
void AddRow(GTKObject& list, const std::vector<std::pair<const char*, std::string>>& columns)
{
    list.setWidgetProperty("AddMVCListRow");
    for (std::size_t column = 0; column < columns.size(); ++column) {
        list.setWidgetProperty("SetMVCListRowData", columns[column].first,
                               columns[column].second.c_str(), static_cast<int>(column));
    }
}

// The order matters: the consumables must be listed before the refresh and the supply pictures go
// through them, and the refresh renews the session's data before the pictures and tooltips read
// it. The result of the refresh is not used, so the remaining displays are still updated when it
// fails.
void FillStatusDisplays(const char* deviceMimic)
{
    if (Profile().setupConsumables != nullptr) {
        Profile().setupConsumables();
    } else {
        SetupBiDiConsumableInfoList();
    }
    M5RefreshBiDiInfo();
    UpdateOffTabDeviceStatus("DeviceStatus");
    UpdateOffTabConsumableStatus();
    SetDeviceStatusTooltip();
    SetTonerStatusTooltip("TonerStatus", 0, Profile().tonerTooltipEnd);
    SetTrayStatusTooltip("TrayStatus");
    SetBiDiStatusDeviceMimic(deviceMimic);
}

// The list keeps the pointer it is given, so the entry must stay alive for as long as it is
// listed.
void AddBiDiConsumableInfoBlock(BiDiConsumableInfo* entry)
{
    if (pBiDiConsumableList != nullptr && entry != nullptr) pBiDiConsumableList->push_back(entry);
}

void SetupBiDiConsumableInfoList()
{
    // Without a list the flag stays false, so a later call can still fill it once
    // M5InitializeBiDiStatus has created it.
    if (gConsumablesSetUp || !HaveConsumables("SetupBiDiConsumableInfoList")) return;
    for (const OlderConsumable& c : Profile().consumables) {
        AddBiDiConsumableInfoBlock(new BiDiConsumableInfo{c.kind, c.picturePrefix, c.widgetPrefix,
                                                          c.descriptionSection, c.levelSection,
                                                          c.index, c.maximumLevel});
    }
    gConsumablesSetUp = true;
}

void ForgetStatusWindowState()
{
    gConsumablesSetUp = false;
}

// Walks the printer's alert table with alternating requests: GetNext finds a row's severity, the
// answer's OID gives the row's index, and Get reads the description at that index. An answer
// ending in ".2.1.7" leads to the description at ".8.1.7", and the next GetNext starts from
// ".2.1.7". At most maximum alerts are listed. False means there was no session, no list widget or
// no first answer.
bool UpdateConsoleAlertMessage(const char* listName, int maximum)
{
    GTKObject* list = GetWidgetByName(listName);
    if (pBiDi == nullptr || list == nullptr) return false;
    list->clearListItems();
    int severity = 0;
    pBiDi->setSessionParameter("PDUType", BaseBiDiSession::kGetNext);
    if (!pBiDi->fetchSingleOIDResponse(kAlertSeverity, severity)) {
        // The request type stays set in the session, so each way out after the switch to GetNext
        // puts Get back for later single reads such as the device state.
        pBiDi->setSessionParameter("PDUType", BaseBiDiSession::kGet);
        return false;
    }
    // The final dot makes the prefix test end on a whole arc: without it an OID continuing with
    // "10" would pass for one continuing with "1".
    const std::string table = std::string(kAlertSeverity) + ".";
    for (int rows = 0; rows < maximum; ++rows) {
        std::string oid;
        // An answer outside the alert table ends the walk.
        if (!pBiDi->getLastResponseOID(oid) || oid.compare(0, table.size(), table) != 0) break;
        // The index goes into the next request's OID: digits only, else the walk ends.
        const std::string index = oid.substr(oid.rfind('.') + 1);
        if (index.empty() || index.find_first_not_of("0123456789") != std::string::npos) break;
        // The description must come from exactly this row; GetNext would answer with the row after
        // it.
        pBiDi->setSessionParameter("PDUType", BaseBiDiSession::kGet);
        char description[512] = {};
        if (!pBiDi->fetchSingleOIDResponse((kAlertDescription + index).c_str(), description,
                                           sizeof description)) {
            break;
        }
        const OlderStatusPictures& pictures = Profile().statusPictures;
        const char* picture = severity == 3                    ? pictures.fault
                              : severity == 4 || severity == 5 ? pictures.warning
                                                               : pictures.unknown;
        AddRow(*list, {{"Picture", picture}, {"String", description}});
        pBiDi->setSessionParameter("PDUType", BaseBiDiSession::kGetNext);
        // Loads the severity for the next turn of the loop, whose first step reads this answer's
        // OID. A failure ends the walk but keeps the rows already added.
        if (!pBiDi->fetchSingleOIDResponse((table + index).c_str(), severity)) break;
    }
    std::string console;
    // The console text stands in only when the walk added no row and the profile asks for it; it
    // is then shown with the ok picture.
    if (list->rows.empty() && Profile().consoleTextWithoutAlerts &&
        ReadText("prtConsoleDisplayBufferText", 0, console) && !console.empty()) {
        AddRow(*list, {{"Picture", Profile().statusPictures.ok}, {"String", console}});
    }
    pBiDi->setSessionParameter("PDUType", BaseBiDiSession::kGet);
    return true;
}

void UpdateConsumableInfo()
{
    if (auto* own = Profile().updateConsumableInfo; own != nullptr) return own();
    GTKObject* list = GetWidgetByName("SuppliesList");
    if (pBiDi == nullptr || list == nullptr || !HaveConsumables("UpdateConsumableInfo")) return;
    list->clearListItems();
    for (const BiDiConsumableInfo* consumable : *pBiDiConsumableList) {
        long level = 0;
        std::string name;
        // A supply is left out if its level or its description cannot be read, or if the level is
        // -2. Any other level, 0 included, gets a row with the full picture and "OK".
        if (!ReadLevel(*consumable, level) ||
            !ReadText(consumable->descriptionSection.c_str(), consumable->index, name) ||
            level == -2) {
            continue;
        }
        std::vector<std::pair<const char*, std::string>> columns = {
            {"String", name},
            {"Picture", consumable->picturePrefix + Profile().statusPictures.fullSuffix},
            {"String", "OK  "}};
        // A tray's media texts are its own row's (not the previous tray's).
        if (consumable->kind == 2) columns.emplace_back("String", TrayMedia(consumable->index));
        AddRow(*list, columns);
    }
}

// State 5 shows "Full" and -2 shows "Unknown"; any other state, such as the 0 passed for an
// unreadable supply, leaves all four pictures hidden.
void SetOffTabMimic(const char* prefix, int state)
{
    const std::string base = prefix;
    for (const char* suffix : {"Unknown", "Empty", "50-74", "Full"})
        ShowWidget((base + suffix).c_str(), false);
    if (state == -2) ShowWidget((base + "Unknown").c_str(), true);
    if (state == 5) ShowWidget((base + "Full").c_str(), true);
}

// Hides all seven pictures before showing one, so exactly one is chosen whatever was visible
// before. A band outside 0 to 5 selects "Unknown".
void SetOffTabLevelPicture(const std::string& widget, int band)
{
    static const char* const kPictures[] = {"Empty", "1-24", "25-49", "50-74", "75-99", "Full"};
    ShowWidget((widget + "Unknown").c_str(), false);
    for (const char* picture : kPictures) ShowWidget((widget + picture).c_str(), false);
    const char* shown =
        band >= 0 && band <= 5 ? kPictures[static_cast<std::size_t>(band)] : "Unknown";
    ShowWidget((widget + shown).c_str(), true);
}

void LevelBandOffTabConsumableStatus()
{
    if (pBiDiConsumableList == nullptr) return;
    for (const BiDiConsumableInfo* consumable : *pBiDiConsumableList) {
        long level = 0;
        int band = 0;
        if (ReadLevel(*consumable, level) && level != -3) {
            // Any level the printer reports is worked out in 64 bits; beyond the full scale (or
            // without one) the Unknown picture shows.
            const long long full = consumable->maximumLevel;
            // The division drops the fraction, so the top band needs the full level: with a
            // maximum of 8000, 7999 gives 4 ("75-99") and 8000 gives 5 ("Full"). Testing the
            // maximum first also avoids dividing by zero.
            const long long scaled = full > 0 ? static_cast<long long>(level) * 5 / full : -1;
            band = scaled >= 0 && scaled <= 5 ? static_cast<int>(scaled) : -1;
        }
        SetOffTabLevelPicture(consumable->widgetPrefix, band);
    }
}

void UpdateOffTabDeviceStatus(const char* prefix)
{
    const std::string base = prefix;
    // This list is fixed, so a picture name in the profile's deviceStatePictures has to be one of
    // these five to be hidden again at the next update.
    for (const char* suffix : {"Ok", "Busy", "Unknown", "Fault", "Warning"}) {
        ShowWidget((base + suffix).c_str(), false);
    }
    int state = 0;
    if (pBiDi == nullptr ||
        !pBiDi->fetchSingleOIDResponse(PrivateOID(kDeviceState).c_str(), state)) {
        ShowWidget((base + "Unknown").c_str(), true);
        return;
    }
    static const char* const kStates[] = {"Ok", "Warning", "Fault", "Unknown", "Busy"};
    const std::span<const char* const> own = Profile().deviceStatePictures;
    const std::span<const char* const> states = own.empty() ? std::span(kStates) : own;
    // Any other state shows the block's own widget, no picture.
    const bool known = state >= 1 && static_cast<std::size_t>(state) <= states.size();
    // States count from 1 and the table from 0: with the default table, 1 shows "Ok" and 5 shows
    // "Busy", while 0 or 6 shows the widget named by the prefix alone. A profile's own table also
    // sets the highest state accepted.
    ShowWidget(known ? (base + states[state - 1]).c_str() : prefix, true);
}

// This default display tells whether a level can be read, not how high it is;
// LevelBandOffTabConsumableStatus is the graded one.
void UpdateOffTabConsumableStatus()
{
    if (auto* own = Profile().updateOffTabConsumableStatus; own != nullptr) return own();
    if (!HaveConsumables("UpdateOffTabConsumableStatus")) return;
    for (const BiDiConsumableInfo* consumable : *pBiDiConsumableList) {
        long level = 0;
        if (!ReadLevel(*consumable, level) || level == -2) {
            SetOffTabMimic(consumable->widgetPrefix.c_str(), 0);
            return;
        }
        SetOffTabMimic(consumable->widgetPrefix.c_str(), 5);
    }
}

void SetDeviceStatusTooltip()
{
    std::string console;
    // With no text to show, the tooltip keeps whatever it had.
    if (pBiDi != nullptr && ReadText("prtConsoleDisplayBufferText", 0, console) &&
        !console.empty()) {
        SetWidgetPropertyByName("DeviceStatus", "Tooltip", console.c_str(), 0, 0, 0.0f);
    }
}

// Covers supplies from first up to but not including end, one line each. The first description
// that cannot be read ends the text, and the lines gathered so far are still set.
void SetTonerStatusTooltip(const char* widget, int first, int end)
{
    if (auto* own = Profile().tonerStatusTooltip; own != nullptr) return own(widget, first, end);
    if (pBiDi == nullptr) return;
    // A supply beyond the end of this table uses its last value, so a single entry serves all
    // toners.
    const auto full = Profile().tonerFullLevels;
    std::string text;
    for (int supply = first; supply < end; ++supply) {
        std::string description;
        if (!ReadText("prtMarkerSuppliesDescription", supply, description)) break;
        long level = 0;
        const bool known =
            pBiDi->getRecipientData("prtMarkerSuppliesLevel", supply, level) && level >= 0;
        // The printer's level may be any integer: the percentage is worked out in 64 bits.
        const long long hundred =
            full.empty() ? 0 : full[std::min(static_cast<std::size_t>(supply), full.size() - 1)];
        // Level 3000 with a full level of 8000 gives 300000 / 8000, shown as 37%. An unreadable or
        // negative level, or a missing full level, shows 0%.
        const long long percent =
            known && hundred > 0 ? static_cast<long long>(level) * 100 / hundred : 0;
        if (supply > first) text += "\n";
        text += description + ":  " + std::to_string(percent) + "%";
    }
    SetWidgetPropertyByName(widget, "Tooltip", text.c_str(), 0, 0, 0.0f);
}

void SetTrayStatusTooltip(const char* widget)
{
    if (auto* own = Profile().trayStatusTooltip; own != nullptr) return own(widget);
    if (pBiDi == nullptr) return;
    std::string text;
    const int trays = pBiDi->getBiDiValueCount("prtInputName");
    for (int tray = 0; tray < trays; ++tray) {
        std::string name;
        if (!ReadText("prtInputName", tray, name)) break;
        if (tray > 0) text += "\n";
        long level = 0;
        const bool known =
            pBiDi->getRecipientData("prtInputCurrentLevel", tray, level) && level != -2;
        // A tray named "Tray 1" holding "A4" reads "Tray 1:  OK, A4". Only an unreadable level or
        // -2 makes it "Unknown"; a level of 0 still reads "OK".
        text += name + ":  " + (known ? "OK, " : "Unknown  ") + TrayMedia(tray);
    }
    SetWidgetPropertyByName(widget, "Tooltip", text.c_str(), 0, 0, 0.0f);
}

void SetBiDiStatusDeviceMimic(const char* picture)
{
    GTKObject* container = GetWidgetByName("BiDi Device Fixed");
    if (container == nullptr || picture == nullptr) return;
    // The name goes into a quoted XML attribute below, where a raw quote or ampersand would break
    // the document.
    const std::string file = kest::XmlEscaped(picture);
    // Each call adds one picture; the first answers to "DeviceMimic", later ones get a number.
    int made = 0;
    // Counts the pictures already placed to find a free name: none gives "DeviceMimic", one gives
    // "DeviceMimic 2", two give "DeviceMimic 3".
    for (const GTKObject* child : container->children()) {
        if (child->name().rfind("DeviceMimic", 0) == 0) ++made;
    }
    const std::string name = made == 0 ? "DeviceMimic" : "DeviceMimic " + std::to_string(made + 1);
    const std::string text = "<XmlGuiDefinition Version=\"0.1\"><Picture Name=\"" + name +
                             "\" PicFile=\"" + file +
                             "\" XPos=\"10\" YPos=\"210\"/></XmlGuiDefinition>";
    if (!pDriverDirector->parseXMLBuffer(text.c_str())) return;
    GTKObject* mimic = GetWidgetByName(name.c_str());
    // The parsed picture is looked up by name, so a widget that already has a parent is left where
    // it is and not added a second time.
    if (mimic == nullptr || mimic->parent() != nullptr) return;
    container->addChild(mimic);
}

}  // namespace older

extern "C" bool M5RefreshBiDiInfo()
{
    using namespace older;
    // The lists are rebuilt only after the session's data has been renewed; on failure they keep
    // their earlier rows. True tells that the update succeeded, not that either list could be
    // filled.
    if (pBiDi != nullptr && pBiDi->updateBiDiInformation(Profile().statusRefreshSections)) {
        UpdateConsumableInfo();
        UpdateConsoleAlertMessage("DeviceAlertList", 5);
        return true;
    }
    if (!SetWidgetPropertyByName("Device Status Label", "WidgetText", "Couldn't get current status",
                                 0, 0, 0.0f)) {
        // No document of this plugin defines the label: the text goes to the log and, with a
        // script running, to its transcript.
        Log(3, "M5RefreshBiDiInfo() - Couldn't get current status");
        ScriptNote("Couldn't get current status");
    }
    return false;
}

extern "C" bool M5InvokeBiDiStatus()
{
    if (!M5InitializeBiDiStatus()) return false;
    // The result is ignored on purpose of display: the window opens even when the printer gives no
    // status.
    M5RefreshBiDiInfo();
    // Selects tab 0 before the window is shown, whichever tab was chosen last time.
    SetWidgetPropertyByName("BiDi Status Tab Set", "Value", nullptr, 0, 0, 0.0f);
    older::ShowWidget("BiDi Status Window", true);
    return true;
}
