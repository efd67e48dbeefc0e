// Reading the printer's status over the device status session and switching status off.
#include <productplugin/PrinterStatus.h>

#include <productplugin/ModelProfile.h>

#include <climits>
#include <cstdlib>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <features/FeatureAPI.h>
#include <netkit/BiDiSession.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/StatusTransport.h>

// Reads the device's status and hands it to the display code. RefreshBiDiData checks the address,
// creates the session and buffer on first use, applies the installable options, then queries the
// full status and fills the status features from it. A failure on the way to the full status ends
// in DisableBiDi, which hides the status and clears the address. Session and buffer are kept for
// the next refresh, and the buffer is also what the display and media code read.
BiDiStatusSession* pBiDiSession = nullptr;
BiDiDataBuffer* pBiDiStatusBuffer = nullptr;

namespace kest {

// Takes the leading number of the text, so "80%" gives 80 and "abc" gives 0. The limits matter
// where long is wider than int, as the cast could otherwise change the value.
int DeviceNumber(const char* text)
{
    if (text == nullptr) return 0;
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Accepts a host name, an IPv4 address or a bracketed IPv6 address, each with an optional port
// from 1 to 65535. Slashes, spaces, "@" and other characters that could change the meaning of a
// url are refused.
bool IsUsableDeviceAddress(const std::string& address)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isHex = [&](char c) {
        return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    std::string host = address;
    std::string port;
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        // At least two characters must stand between the brackets: "[::]" has its closing bracket
        // at 3 and passes, "[:]" has it at 2 and fails.
        if (close == std::string::npos || close < 3) return false;
        for (std::size_t i = 1; i < close; ++i) {
            if (!isHex(host[i]) && host[i] != ':' && host[i] != '.') return false;
        }
        if (close + 1 < host.size()) {
            if (host[close + 1] != ':') return false;
            port = host.substr(close + 2);
            if (port.empty()) return false;
        }
    } else {
        // The first colon splits off the port, so an IPv6 address without brackets fails:
        // "fe80::1" leaves ":1" as the port, which is not all digits.
        const std::size_t colon = host.find(':');
        if (colon != std::string::npos) {
            port = host.substr(colon + 1);
            host.resize(colon);
            if (port.empty()) return false;
        }
        if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-')
            return false;
        std::size_t label = 0;
        for (const char c : host) {
            if (c == '.') {
                // An empty label such as in "a..b" is refused, while a single dot at the end
                // passes.
                if (label == 0) return false;
                label = 0;
                continue;
            }
            if (!isDigit(c) && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && c != '-')
                return false;
            if (++label > 63) return false;
        }
    }
    if (!port.empty()) {
        // Five digits at most keep the number within the range of int before it is converted.
        if (port.size() > 5) return false;
        for (const char c : port) {
            if (!isDigit(c)) return false;
        }
        const int number = std::atoi(port.c_str());
        if (number < 1 || number > 65535) return false;
    }
    return true;
}

}  // namespace kest

namespace {

// The device's address when it may go into a url; a refused one is logged and counts as none.
bool usableAddress(const char* function, std::string& address)
{
    if (!GetFeatureTextValue("BiDiIPAddress", "CurrentTextValue", address) || address.empty())
        return false;
    if (kest::IsUsableDeviceAddress(address)) return true;
    LogMessage(
        2, kest::kModuleProductPlugin,
        (std::string(function) + "() - Device address refused: " + kest::BlankControlBytes(address))
            .c_str());
    return false;
}

}  // namespace

void ApplyInstallableOptions(BiDiDataBuffer* buffer)
{
    AttributeMap options;
    // Indexing creates the entry, so the map ends up with the model's option names as its keys.
    for (const char* name : kest::ActiveModel().deviceInstallableOptions) options[name];
    buffer->applyToFeatures("InstallableOptions", options, true);
}

// Returns 1 once the status is shown and 0 after DisableBiDi has run.
int RefreshBiDiData()
{
    std::string address;
    if (!usableAddress("RefreshBiDiData", address)) {
        DisableBiDi();
        return 0;
    }
    // HTTPS is chosen only when the session is created, so a later switch to HTTP survives further
    // refreshes.
    if (pBiDiSession == nullptr) {
        pBiDiSession = CreateBiDiSession(1, 0);
        BiDiUseHTTPS = true;
    }
    if (pBiDiStatusBuffer == nullptr) pBiDiStatusBuffer = CreateBiDiDataBuffer();
    if (pBiDiSession == nullptr || pBiDiStatusBuffer == nullptr) {
        DisableBiDi();
        return 0;
    }
    const std::string options = kest::StatusQueryText(kest::StatusQuery::InstallableOptions);
    // Failing to get the installable options does not end the refresh; only the full status query
    // decides that. The options come first because the display reads "InstOptLowerTrays" to choose
    // its trays.
    if (kest::QueryDevice(*pBiDiSession, address, options, pBiDiStatusBuffer)) {
        ApplyInstallableOptions(pBiDiStatusBuffer);
    } else if (kest::RepeatQueryOverHttp(*pBiDiSession, address, options, pBiDiStatusBuffer)) {
        // The device has no HTTPS: everything from here on, in this process, goes over HTTP.
        ApplyInstallableOptions(pBiDiStatusBuffer);
        BiDiUseHTTPS = false;
        LogMessage(2, kest::kModuleProductPlugin,
                   ("RefreshBiDiData() - Device " + address +
                    " answered over HTTP only - its status is read over HTTP from now on")
                       .c_str());
    }
    if (!kest::QueryDevice(*pBiDiSession, address,
                           kest::StatusQueryText(kest::StatusQuery::FullStatus),
                           pBiDiStatusBuffer)) {
        DisableBiDi();
        return 0;
    }
    UpdateGeneralPrinterStatus(pBiDiStatusBuffer);
    PopulateActiveJobs(address);
    PopulateCompletedJobs(address);
    // The media list has to be extended before the menu is filled from it.
    ParseBiDiPaperStrings();
    SetBiDiPaperTypes();
    SetFeatureBoolValue("BiDiStatusFrame Label", "Visibility", true);
    SetFeatureBoolValue("BiDiStatusFrame", "Visibility", true);
    return 1;
}

// Besides hiding the status, this makes the installable options editable again. With the address
// cleared, the next refresh stops at the address check until a new one is entered.
void DisableBiDi()
{
    for (const char* name : {"BiDiStatusFrame Label", "BiDiStatusFrame", "PaperInDeviceMedia"}) {
        SetFeatureBoolValue(name, "Visibility", false);
    }
    for (const char* name : kest::ActiveModel().installableOptions) {
        SetFeatureBoolValue(name, "Sensitivity", true);
    }
    SetFeatureIntValue("BiDiActivation", "CurrentIntValue", 0);
    SetFeatureTextValue("BiDiIPAddress", "CurrentTextValue", "");
}
