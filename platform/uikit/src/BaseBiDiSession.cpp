/*
 * Holds one printer's SNMP session: checks the address, opens the session and keeps the answers as
 * typed values for callers to read. There are two ways in. initializeBiDiSession takes the OID
 * sections from the driver director and probes the printer, then updateBiDiInformation fills
 * values_, which getRecipientData reads by section and index. The plain way sets RemoteHost and
 * Community, calls openSession, queues OIDs with addOIDToRequest, sends them with processRequest
 * and takes the answers in order with getNextResponseValue. opened_ guards the first way and
 * plainOpen_ the second; openSession sets both.
 */
#include <uikit/BaseBiDiSession.h>

#include "HostInternal.h"

#include <uikit/Host.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>

namespace {

using kest::uikit::ListNames;
using kest::uikit::Log;

// The objects a derived "prtInputMediaSize" is made of.
constexpr const char* kMediaSize = "prtInputMediaSize";
constexpr const char* kDimUnit = "prtInputDimUnit";
constexpr const char* kCrossDim = "prtInputMediaXDimFeedDirChosen";
constexpr const char* kFeedDim = "prtInputMediaDimFeedDirChosen";
// The answer that shows the printer is there: every agent keeps its clock.
constexpr const char* kProbeOID = "1.3.6.1.2.1.1.3.0";
// Objects per request: small enough for any agent's largest message.
constexpr std::size_t kBatch = 16;

struct PaperSize {
    const char* name;
    double width;  // millimetres, the shorter side
    double height;
};

// The paper sizes a tray may hold, in the order a match is looked for.
constexpr PaperSize kPaperSizes[] = {
    {"A4", 210.0, 297.0},        {"Letter", 215.9, 279.4},       {"Legal", 215.9, 355.6},
    {"Tabloid", 279.4, 431.8},   {"A3", 297.0, 420.0},           {"Postcard 4.5 x 6", 114.3, 152.4},
    {"Monarch", 98.4, 190.5},    {"Postcard", 100.0, 148.0},     {"A6", 105.0, 148.0},
    {"Com10", 104.8, 241.3},     {"229 x 324 mm", 229.0, 324.0}, {"B6", 128.0, 182.0},
    {"Statement", 139.7, 215.9}, {"A5", 148.0, 210.0},           {"C5", 162.0, 229.0},
    {"B5-JIS", 182.0, 257.0},    {"Executive", 184.2, 266.7},    {"Folio", 215.9, 330.2},
    {"B4", 257.0, 364.0},
};
// Must stay below half the gap between neighbouring sizes, or the table's order decides the match.
// Postcard and A6 are the closest pair, 100 and 105 mm wide at the same height: with 2 mm they
// take 98 to 102 and 103 to 107, with 3 mm a width of 102.5 would be called Postcard.
constexpr double kSizeTolerance = 2.0;  // millimetres

bool HostCharacter(char c)
{
    // The cast is needed because isalnum is undefined for a negative char, which a byte past ASCII
    // can be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
}

bool Digits(const std::string& text)
{
    // The order of the tests protects stoi, which throws on a text without digits or a number too
    // large for int: emptiness, length and digits are settled before it runs. "161" and "00161"
    // pass; "0", "65536" and the six characters of "000161" do not.
    return !text.empty() && text.size() <= 5 &&
           text.find_first_not_of("0123456789") == std::string::npos && std::stoi(text) > 0 &&
           std::stoi(text) <= 65535;
}

// "host", "host:port", "[v6]", "[v6]:port" or a bare IPv6 address. Only names and addresses pass:
// the address must never select another transport of the SNMP library.
bool SplitAddress(const std::string& address, std::string& host, std::string& port)
{
    // `port` comes in holding the caller's default and is replaced only when the address names a
    // port of its own. "[::1]:9100" gives host "::1" and port "9100"; "printer:" leaves portPart
    // empty and so keeps the default. On false, `host` may already have been changed.
    std::string portPart;
    if (!address.empty() && address.front() == '[') {
        const std::size_t close = address.find(']');
        if (close == std::string::npos) return false;
        host = address.substr(1, close - 1);
        if (close + 1 < address.size()) {
            if (address[close + 1] != ':') return false;
            portPart = address.substr(close + 2);
        }
        if (host.empty() || host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos)
            return false;
    } else if (std::count(address.begin(), address.end(), ':') > 1) {
        // With two or more colons and no brackets, a port cannot be told from the last group of an
        // IPv6 address, so the whole text is the host. A port after an IPv6 address needs the
        // bracket form.
        host = address;
        if (host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos) return false;
    } else {
        const std::size_t colon = address.find(':');
        host = address.substr(0, colon);
        if (colon != std::string::npos) portPart = address.substr(colon + 1);
        if (host.empty() || !std::all_of(host.begin(), host.end(), HostCharacter)) return false;
    }
    if (!portPart.empty()) {
        if (!Digits(portPart)) return false;
        port = portPart;
    }
    // Checks the caller's default too, so a bad port argument is refused even when the address
    // names none.
    return Digits(port);
}

// The SNMP version the director's GUI definitions name (SNMPVersion "1", "2" or "3"); `fallback`
// when they name none of these.
int DefinitionVersion(int fallback)
{
    if (pDriverDirector == nullptr) return fallback;
    const auto& settings = pDriverDirector->snmpSettings();
    const auto named = settings.find("SNMPVersion");
    if (named == settings.end()) return fallback;
    if (named->second == "1") return 1;
    if (named->second == "2") return 2;
    if (named->second == "3") return 3;
    return fallback;
}

}  // namespace

BaseBiDiSession::~BaseBiDiSession() = default;

std::string BaseBiDiSession::MediaSizeName(long unit, long feedDimension, long crossDimension)
{
    // Scale from the unit code to millimetres: 3 is ten-thousandths of an inch, 4 is micrometres.
    // Unit 3 with 85000 across and 110000 along the feed gives 215.9 by 279.4 mm, which is Letter.
    // Any other unit leaves the scale at 0 and the name empty.
    double scale = 0.0;
    if (unit == 3) {
        scale = 25.4 / 10000.0;
    } else if (unit == 4) {
        scale = 1.0 / 1000.0;
    }
    if (scale == 0.0 || feedDimension <= 0 || crossDimension <= 0) return "";
    const double feed = static_cast<double>(feedDimension) * scale;
    const double cross = static_cast<double>(crossDimension) * scale;
    const auto near = [](double a, double b) { return std::fabs(a - b) <= kSizeTolerance; };
    for (const PaperSize& size : kPaperSizes) {
        // Either orientation matches, since the table lists the shorter side first while a tray
        // may feed the sheet by its long or its short edge.
        if ((near(cross, size.width) && near(feed, size.height)) ||
            (near(feed, size.width) && near(cross, size.height))) {
            return size.name;
        }
    }
    return "";
}

void BaseBiDiSession::loadSections()
{
    // Without a director the sections of an earlier load stay in place.
    if (pDriverDirector == nullptr) return;
    sections_.clear();
    for (const auto& [section, oid] : pDriverDirector->bidiOIDs()) {
        const std::string& name = section;  // clang lets a lambda capture no structured binding
        // A linear search rather than a map, so that sections keep the order in which the director
        // first names them, and each section's OIDs keep theirs. That position is the index
        // callers later pass to getRecipientData.
        auto slot = std::find_if(sections_.begin(), sections_.end(),
                                 [&](const auto& entry) { return entry.first == name; });
        if (slot == sections_.end()) {
            sections_.emplace_back(section, std::vector<std::string>());
            // Taken anew because emplace_back may have moved the vector's storage and invalidated
            // the iterator.
            slot = sections_.end() - 1;
        }
        slot->second.push_back(oid.size() > 1 && oid.front() == '.' ? oid.substr(1) : oid);
    }
    autoPopulate_ = pDriverDirector->autoPopulateSections();
}

bool BaseBiDiSession::initializeBiDiSession(const char* address, const char* port)
{
    opened_ = false;
    loadSections();
    std::string host;
    // 161 is the standard SNMP port. A port written in the address wins over the argument.
    std::string portText = port != nullptr ? port : "161";
    if (address == nullptr || !SplitAddress(address, host, portText)) {
        Log(2, std::string("BaseBiDiSession::initializeBiDiSession() - not a printer address: ") +
                   (address != nullptr ? address : "(none)"));
        return false;
    }
    // The version the definition names (1, 2 for v2c, 3) is the one asked first; a caller that
    // chose a version (a retry with another) is asked with that one. Without a version in the
    // definition the session keeps its own.
    const int version = versionChosen_ ? version_ : DefinitionVersion(version_);
    if (!open(host, portText, version)) return false;
    std::vector<Answer> answers;
    // A successful open does not yet show that a printer answers, so the clock is asked for, and
    // opened_ is set only once that request succeeds.
    if (!request(kGet, {kProbeOID}, answers)) {
        Log(3, "BaseBiDiSession::initializeBiDiSession() - " +
                   std::string(credentialsRefused_ ? "the printer refused the credentials at "
                                                   : "no answer from ") +
                   host + " port " + portText + " (SNMP version " + std::to_string(version) + ")");
        return false;
    }
    opened_ = true;
    return true;
}

bool BaseBiDiSession::setSessionParameter(const char* name, int value)
{
    if (name == nullptr) return false;
    if (std::strcmp(name, "Version") == 0 && (value == 2 || value == 3)) {
        version_ = value;
        // From here on initializeBiDiSession ignores the version in the definition and uses this
        // one.
        versionChosen_ = true;
        return true;
    }
    if (std::strcmp(name, "PDUType") == 0 && (value == kGet || value == kGetNext)) {
        pduType_ = value;
        return true;
    }
    // The v3 account's protocols: the session authenticates with SHA (3) and enciphers with AES
    // (5), the only ones it offers; asking for them changes nothing.
    if ((std::strcmp(name, "v3AuthProto") == 0 && value == kAuthSHA) ||
        (std::strcmp(name, "v3PrivProto") == 0 && value == kPrivAES)) {
        return true;
    }
    Log(3, std::string("BaseBiDiSession::setSessionParameter() - refused ") + name + " " +
               std::to_string(value));
    return false;
}

bool BaseBiDiSession::updateBiDiInformation(const char* sections)
{
    // Null asks for every loaded section, and the derived sizes only where the director's
    // auto-populate list names them. Otherwise just the named sections are read; a name that was
    // not loaded is skipped without an error.
    if (!opened_) return false;
    std::set<std::string> wanted;
    bool sizes = false;
    if (sections == nullptr) {
        for (const auto& entry : sections_) wanted.insert(entry.first);
        sizes = std::find(autoPopulate_.begin(), autoPopulate_.end(), kMediaSize) !=
                autoPopulate_.end();
    } else {
        for (const std::string& name : ListNames(sections)) {
            if (name == kMediaSize) {
                sizes = true;
            } else {
                wanted.insert(name);
            }
        }
    }
    // The sizes are worked out from these three sections, so they are requested even if the caller
    // did not name them.
    if (sizes) wanted.insert({kDimUnit, kCrossDim, kFeedDim});

    for (const auto& [section, oids] : sections_) {
        if (wanted.count(section) == 0) continue;
        // Entry i answers oids[i]; an object without a value stays as an empty entry so that later
        // indexes do not shift. Only empty entries at the end are cut: value, none, value, none is
        // stored as three entries.
        std::vector<std::optional<Value>> values;
        // A section of 35 objects goes out as requests of 16, 16 and 3.
        for (std::size_t first = 0; first < oids.size(); first += kBatch) {
            const std::vector<std::string> batch(
                oids.begin() + static_cast<long>(first),
                oids.begin() + static_cast<long>(std::min(oids.size(), first + kBatch)));
            std::vector<Answer> answers;
            // A failure ends the whole update: sections already read keep their new values, while
            // this one and those after it keep what they held before.
            if (!request(kGet, batch, answers) || answers.size() != batch.size()) {
                Log(3, "BaseBiDiSession::updateBiDiInformation() - no answer for " + section);
                return false;
            }
            for (Answer& answer : answers) values.push_back(std::move(answer.value));
        }
        while (!values.empty() && !values.back()) values.pop_back();
        values_[section] = std::move(values);
    }
    // Must follow the loop, since it reads the three sections from values_.
    if (sizes) deriveMediaSizes();
    return true;
}

void BaseBiDiSession::deriveMediaSizes()
{
    std::vector<std::optional<Value>> sizes;
    // The longest of the three sections sets the tray count, so a tray lacking one of its values
    // still gets an entry, left empty, and the trays after it keep their index.
    const int trays = std::max(
        {getBiDiValueCount(kDimUnit), getBiDiValueCount(kCrossDim), getBiDiValueCount(kFeedDim)});
    for (int tray = 0; tray < trays; ++tray) {
        long unit = 0;
        long cross = 0;
        long feed = 0;
        std::optional<Value> size;
        if (getRecipientData(kDimUnit, tray, unit) && getRecipientData(kCrossDim, tray, cross) &&
            getRecipientData(kFeedDim, tray, feed)) {
            const std::string name = MediaSizeName(unit, feed, cross);
            if (!name.empty()) size = Value{true, 0, name, {}};
        }
        sizes.push_back(size);
    }
    while (!sizes.empty() && !sizes.back()) sizes.pop_back();
    values_[kMediaSize] = std::move(sizes);
}

// One past the last index that holds a value, not the number of values: entries in between may be
// empty, and getRecipientData returns false for those.
int BaseBiDiSession::getBiDiValueCount(const char* section) const
{
    if (section == nullptr) return 0;
    const auto found = values_.find(section);
    return found == values_.end() ? 0 : static_cast<int>(found->second.size());
}

bool BaseBiDiSession::getRecipientData(const char* section, int index, std::string& text) const
{
    if (section == nullptr || index < 0) return false;
    const auto found = values_.find(section);
    if (found == values_.end() || static_cast<std::size_t>(index) >= found->second.size())
        return false;
    const std::optional<Value>& value = found->second[static_cast<std::size_t>(index)];
    // A number is not turned into text, nor a text into a number by the overload below; on false
    // the caller's variable is left untouched.
    if (!value || !value->isText) return false;
    text = value->text;
    return true;
}

bool BaseBiDiSession::getRecipientData(const char* section, int index, long& number) const
{
    if (section == nullptr || index < 0) return false;
    const auto found = values_.find(section);
    if (found == values_.end() || static_cast<std::size_t>(index) >= found->second.size())
        return false;
    const std::optional<Value>& value = found->second[static_cast<std::size_t>(index)];
    if (!value || value->isText) return false;
    number = value->number;
    return true;
}

bool BaseBiDiSession::fetchSingleOIDResponse(const char* oid, int& value)
{
    std::vector<Answer> answers;
    lastOID_.clear();
    if (!opened_ || oid == nullptr || !request(pduType_, {oid}, answers) || answers.size() != 1)
        return false;
    // Kept before the value is checked, so getLastResponseOID works even when the type does not
    // fit. With the get-next PDU type this is the OID of the object that follows the one asked
    // for, which a caller can pass in again to walk a table.
    lastOID_ = answers[0].oid;
    const std::optional<Value>& answer = answers[0].value;
    // A number outside int's range is refused rather than wrapped: 3000000000 would otherwise come
    // out negative.
    if (!answer || answer->isText || answer->number < INT32_MIN || answer->number > INT32_MAX)
        return false;
    value = static_cast<int>(answer->number);
    return true;
}

bool BaseBiDiSession::fetchSingleOIDResponse(const char* oid, char* buffer, std::size_t size)
{
    std::vector<Answer> answers;
    lastOID_.clear();
    if (!opened_ || oid == nullptr || buffer == nullptr || size == 0 ||
        !request(pduType_, {oid}, answers) || answers.size() != 1)
        return false;
    lastOID_ = answers[0].oid;
    const std::optional<Value>& answer = answers[0].value;
    if (!answer || !answer->isText) return false;
    // The equal case is refused because the terminating null needs a place: a buffer of 16 takes a
    // text of 15 characters. Nothing is cut to fit.
    if (answer->text.size() >= size) {
        Log(3, std::string("BaseBiDiSession::fetchSingleOIDResponse() - the text of ") + oid +
                   " does not fit " + std::to_string(size) + " characters");
        return false;
    }
    std::memcpy(buffer, answer->text.c_str(), answer->text.size() + 1);
    return true;
}

bool BaseBiDiSession::getLastResponseOID(std::string& oid) const
{
    if (lastOID_.empty()) return false;
    oid = lastOID_;
    return true;
}

bool BaseBiDiSession::assign(const std::string& oid, long)
{
    Log(3, "BaseBiDiSession::setSingleOIDValue() - the session cannot set " + oid);
    return false;
}

bool BaseBiDiSession::setSessionParameter(const char* name, const char* value)
{
    if (name == nullptr || value == nullptr) return false;
    if (std::strcmp(name, "RemoteHost") == 0) {
        std::string host;
        std::string port = "161";
        if (!SplitAddress(value, host, port)) {
            Log(2, std::string("BaseBiDiSession::setSessionParameter() - not a printer address: ") +
                       value);
            return false;
        }
        // Stored only after the address has passed, so a refused one leaves the earlier host in
        // place. An open session is not moved; the new host counts from the next openSession.
        remoteHost_ = host;
        remotePort_ = port;
        return true;
    }
    if (std::strcmp(name, "Community") == 0) {
        // Never logged: the community is the agent's password.
        community_ = value;
        // An open plain session is reopened at once with the new community. If that fails, the
        // session is left closed and false is returned.
        return !plainOpen_ || openSession();
    }
    Log(3, std::string("BaseBiDiSession::setSessionParameter() - refused ") + name);
    return false;
}

bool BaseBiDiSession::openSession()
{
    // Both flags fall before anything can fail, so a failed reopen leaves no session that still
    // counts as open.
    plainOpen_ = false;
    opened_ = false;
    if (remoteHost_.empty()) {
        Log(2, "BaseBiDiSession::openSession() - no remote host");
        return false;
    }
    maxText_ = kMaxPlainText;
    // The plain way is fixed to version 2, whatever version_ or the definition says, and sends no
    // probe: a silent printer shows only at the first request.
    if (!open(remoteHost_, remotePort_, 2)) return false;
    plainOpen_ = true;
    opened_ = true;
    return true;
}

bool BaseBiDiSession::setPDUType(int type)
{
    return setSessionParameter("PDUType", type);
}

bool BaseBiDiSession::addOIDToRequest(const char* oid)
{
    if (oid == nullptr || *oid == '\0') return false;
    // A leading dot is dropped, as loadSections does, so both ways pass OIDs on in the same form.
    pending_.emplace_back(*oid == '.' ? oid + 1 : oid);
    return true;
}

bool BaseBiDiSession::processRequest()
{
    std::vector<std::string> oids;
    // The swap empties the queue whether or not the request succeeds, so a failed request's OIDs
    // must be added again before a retry.
    oids.swap(pending_);
    answers_.clear();
    nextAnswer_ = 0;
    if (!plainOpen_ || oids.empty() || !request(pduType_, oids, answers_)) {
        // Drops whatever a failed request may have filled in, so getNextResponseValue finds
        // nothing to read.
        answers_.clear();
        return false;
    }
    return true;
}

bool BaseBiDiSession::getNextResponseValue(int& value)
{
    if (nextAnswer_ >= answers_.size()) return false;
    // The position moves on even when the answer is missing or of the other type. Asking for an
    // int where a text stands uses that answer up, and a following call for octets reads the one
    // after it.
    const std::optional<Value>& answer = answers_[nextAnswer_++].value;
    if (!answer || answer->isText || answer->number < INT32_MIN || answer->number > INT32_MAX)
        return false;
    value = static_cast<int>(answer->number);
    return true;
}

bool BaseBiDiSession::getNextResponseValue(std::string& octets)
{
    if (nextAnswer_ >= answers_.size()) return false;
    const std::optional<Value>& answer = answers_[nextAnswer_++].value;
    if (!answer || !answer->isText) return false;
    octets = answer->octets;
    return true;
}

bool BaseBiDiSession::getLastResponseOID(std::string& oid, int index) const
{
    // Indexes the answers of the last processRequest, independent of how many have been read; the
    // overload without an index reads lastOID_, which only the fetchSingleOIDResponse calls set.
    if (index < 0 || static_cast<std::size_t>(index) >= answers_.size()) return false;
    oid = answers_[static_cast<std::size_t>(index)].oid;
    return true;
}

bool BaseBiDiSession::fetchSingleOIDResponse(const char* oid, std::string& octets)
{
    // OIDs queued by the caller are discarded, because this fetch shares the queue and must send
    // exactly one.
    pending_.clear();
    lastOID_.clear();
    if (oid == nullptr || !addOIDToRequest(oid) || !processRequest() || answers_.size() != 1)
        return false;
    lastOID_ = answers_[0].oid;
    octets.clear();
    // The result is ignored on purpose of the return value: true means the printer answered, and
    // `octets` stays empty when the answer has no value or is a number.
    getNextResponseValue(octets);
    return true;
}

bool BaseBiDiSession::setSingleOIDValue(const char* oid, int value)
{
    // Needs a session opened by openSession; one set up by initializeBiDiSession alone is refused
    // here.
    if (!plainOpen_ || oid == nullptr) return false;
    return assign(*oid == '.' ? oid + 1 : oid, value);
}
