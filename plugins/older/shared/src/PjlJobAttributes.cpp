/*
 * Writes the PJL head of a job for models that read "@PJL SET" lines, and collects the values it
 * needs. GatherPjlJobAttributes reads host, user, widget and clock values into a PjlJobAttributes
 * without judging them. BuildPjlJobHead then turns that into text: PjlJobTypeBlock validates what
 * the job's type needs and may refuse the job, and the name helpers cut or replace what cannot be
 * sent. The getQV functions offer single values by the same rules. Since the builders take the
 * time and names as data, they give the same text for the same input.
 */
#include <olderplugin/PjlJobAttributes.h>

#include <basekit/Logging.h>
#include <netdb.h>
#include <netinet/in.h>
#include <olderplugin/Base64.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TicketComments.h>
#include <sys/socket.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace older {

namespace {

constexpr std::size_t kLongestSenderName = 32;
constexpr std::size_t kLongestJobName = 24;
constexpr int kHighestFolder = 200;

void Log(int level, const char* text)
{
    LogMessage(level, "OlderPlugin", text);
}

std::string Attribute(const char* name, std::string_view value)
{
    return PjlAttributeLine(name, value);
}

// Writes a plain PJL variable, unlike Attribute, which wraps name and value inside JOBATTR: here
// BOXENCRYPTKEY becomes @PJL SET BOXENCRYPTKEY="...".
std::string Quoted(const char* name, std::string_view value)
{
    return std::string("@PJL SET ") + name + "=\"" + QuotableValue(value) + "\"\n";
}

// Read as a signed character, every control byte and every byte from 0x80 up is below 32.
bool HasByteTheDeviceRefuses(std::string_view text)
{
    for (const char c : text) {
        // The byte 0xC3, which starts many accented letters in UTF-8, reads as -61 and is refused,
        // while 0x7F reads as 127 and passes.
        if (static_cast<signed char>(c) < 32 || c == '~') return true;
    }
    return false;
}

// An empty passcode is turned down here because EncryptPasscode itself would accept it. One that
// is too long comes back false with `scrambled` emptied.
bool Scrambled(const std::string& passcode, std::string& scrambled)
{
    if (passcode.empty()) return false;
    scrambled = passcode;
    return EncryptPasscode(scrambled);
}

// The folder the entry names: digits only, 1 to 200.
bool FolderNumber(std::string_view entry, int& folder)
{
    // Three digits at most keep the sum at 999 or below, so it cannot overflow. "007" is folder 7;
    // "000" and "201" pass the digit test and fail the range test.
    if (entry.empty() || entry.size() > 3) return false;
    folder = 0;
    for (const char c : entry) {
        if (c < '0' || c > '9') return false;
        folder = folder * 10 + (c - '0');
    }
    return folder >= 1 && folder <= kHighestFolder;
}

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table directly; PjlReleaseTime tests it before
// calling.
int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool ReleaseTime(const PjlJobAttributes& job, std::string& text)
{
    return PjlReleaseTime(job.delayHour, job.delayMinute, job.delayPm, job.now, text);
}

// Types 1 to 3 name the job by the print file's name, cut as its attribute line is.
std::string HeldJobName(const PjlJobAttributes& job)
{
    return Quoted("JOBNAME", std::string_view(job.jobName).substr(0, kLongestJobName));
}

}  // namespace

// Turns a 12-hour choice into the next moment the clock shows that time, today or tomorrow. On
// false, `text` is unchanged.
bool PjlReleaseTime(int delayHour, int delayMinute, bool pm, const std::tm& now, std::string& text)
{
    int year = now.tm_year + 1900;
    int month = now.tm_mon + 1;
    int day = now.tm_mday;
    // The month's range is tested ahead of DaysInMonth, and the short circuit keeps a bad month
    // from indexing past its table.
    if (delayHour < 1 || delayHour > 12 || delayMinute < 0 || delayMinute > 59 || month < 1 ||
        month > 12 || year < 1 || year > 9999 || day < 1 || day > DaysInMonth(year, month))
        return false;
    // The remainder makes 12 AM hour 0 and, with the addition below, 12 PM hour 12, while 3 PM
    // becomes 15.
    int hour = delayHour % 12;
    if (pm) hour += 12;
    // A time equal to the present minute counts as past and moves to the next day. At 15:30 on the
    // year's last day, a choice of 3:30 PM makes the day 32, so day and month go back to 1 and the
    // year rises by one.
    if (hour < now.tm_hour || (hour == now.tm_hour && delayMinute <= now.tm_min)) {
        if (++day > DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    char time[32];
    std::snprintf(time, sizeof time, "%04d:%02d:%02d:%02d:%02d", year, month, day, hour,
                  delayMinute);
    text = time;
    return true;
}

// The quotes enclose the whole "@name=value" pair, so a quote inside the value would end it early;
// QuotableValue removes such bytes first.
std::string PjlAttributeLine(const char* name, std::string_view value)
{
    return std::string("@PJL SET JOBATTR=\"@") + name + "=" + QuotableValue(value) + "\"\n";
}

// Works in place, so the typed passcode is overwritten. Beyond the length limit the string is
// emptied, leaving no unscrambled text for the caller to send.
bool EncryptPasscode(std::string& passcode)
{
    if (passcode.size() > kLongestScrambledPasscode) {
        passcode.clear();
        return false;
    }
    passcode = ScrambledOlderPassCode(passcode, kest::ScrambledForm::Base64);
    return true;
}

// The cut to 32 bytes comes before the checks, so a byte the device refuses matters only within
// the part that is sent. An empty name or one of spaces alone gives the substitute.
std::string PjlSenderName(std::string_view name, const char* substitute)
{
    name = name.substr(0, kLongestSenderName);
    if (name.find_first_not_of(' ') == std::string_view::npos || HasByteTheDeviceRefuses(name))
        return substitute;
    return std::string(name);
}

// Has no substitute: an unusable name returns false and leaves `usable` alone, so the caller can
// omit the line. A name of spaces is accepted here, unlike in PjlSenderName.
bool PjlJobName(std::string_view name, std::string& usable)
{
    name = name.substr(0, kLongestJobName);
    if (name.empty() || HasByteTheDeviceRefuses(name)) return false;
    usable = name;
    return true;
}

std::string PjlHostAddress(const std::array<std::uint8_t, 4>& address)
{
    // Two hex digits for each byte and the closing zero need 9 of the 16. Bytes 10, 0, 0 and 5
    // give "0a000005".
    char text[16];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", address[0], address[1], address[2],
                  address[3]);
    return text;
}

// The block is cleared first and assigned only once the type's values have passed, so it is empty
// on every refusal. Fax and unknown types also leave it empty but are not refused.
PjlJobRefusal PjlJobTypeBlock(const PjlJobAttributes& job, std::string& block)
{
    block.clear();
    const std::string print = "@PJL JOB MODE=PRINTER\n";
    switch (KindOfJobType(job.jobType, job.jobTypes)) {
        case JobKind::Normal:
            block = print;
            break;
        case JobKind::Secure: {
            std::string key;
            if (!Scrambled(job.securePasscode, key)) {
                Log(1,
                    "InjectQVPJLFeatures() - a secure job needs a passcode of 1 to 45 "
                    "characters; the job is refused");
                return PjlJobRefusal::SecurePasscode;
            }
            // The key is sent in scrambled form, and the job name is cut to the same length as in
            // the ACNA line.
            block = print + "@PJL SET HOLD=STORE\n" + Quoted("USERNAME", job.userName) +
                    "@PJL SET HOLDTYPE=PRIVATE\n" + Quoted("HOLDENCRYPTKEY", key) +
                    HeldJobName(job);
            break;
        }
        case JobKind::Proof:
            block = print + "@PJL SET HOLD=PROOF\n" + Quoted("USERNAME", job.userName) +
                    HeldJobName(job);
            break;
        case JobKind::Delay: {
            std::string time;
            if (!ReleaseTime(job, time)) {
                Log(1,
                    "InjectQVPJLFeatures() - the delayed job's release time is no clock time; "
                    "the job is refused");
                return PjlJobRefusal::DelayTime;
            }
            block = print + HeldJobName(job) + Attribute("PRTM", time);
            break;
        }
        case JobKind::Saved: {
            int folder = 0;
            if (!FolderNumber(job.folderNumber, folder)) {
                Log(1,
                    "InjectQVPJLFeatures() - the folder is not a number from 1 to 200; the job "
                    "is refused");
                return PjlJobRefusal::FolderNumber;
            }
            // The text is gathered in a local because the passcode can still be refused further
            // down; writing straight into `block` would leave part of a refused job there.
            std::string text = print + "@PJL SET COPIES=1\n@PJL SET QTY=1\n@PJL SET DUPLEX=OFF\n" +
                               Attribute("SPSE", "OFF") + "@PJL SET HOLD=BOXSTORE\n" +
                               "@PJL SET BOXNUMBER=" + std::to_string(folder) + "\n";
            if (job.folderSecured) {
                std::string key;
                if (!Scrambled(job.folderPasscode, key)) {
                    Log(1,
                        "InjectQVPJLFeatures() - a secured folder job needs a passcode of 1 to "
                        "45 characters; the job is refused");
                    return PjlJobRefusal::FolderPasscode;
                }
                text += "@PJL SET HOLDTYPE=PRIVATE\n" + Quoted("BOXENCRYPTKEY", key);
            }
            // This name is the one typed for the folder, not the print file's, and it is not cut
            // to 24 bytes. When nothing of it can stand between quotes, the line is left out.
            if (!QuotableValue(job.folderJobName).empty())
                text += Quoted("JOBNAME", job.folderJobName);
            block = std::move(text);
            break;
        }
        case JobKind::Fax:
        case JobKind::Other:
            // A fax job's lines are the fax session's; any other type has none.
            break;
    }
    return PjlJobRefusal::None;
}

// The head is reset before the checks, so a refused job returns with all of its texts empty.
PjlJobRefusal BuildPjlJobHead(const PjlJobAttributes& job, PjlJobHead& head)
{
    head = PjlJobHead{};
    std::string block;
    const PjlJobRefusal refusal = PjlJobTypeBlock(job, block);
    if (refusal != PjlJobRefusal::None) return refusal;

    std::string& attributes = head.attributes;
    attributes = "\x1b%-12345X@PJL\n";
    // Without a resolved address the line is omitted. Bytes 10, 0, 0 and 5 are sent as
    // HOAD=I0a000005.
    if (job.hostAddress) attributes += Attribute("HOAD", "I" + PjlHostAddress(*job.hostAddress));
    // A name of quotes alone would leave nothing between the quotes.
    auto sender = [](const std::string& name, const char* substitute) {
        const std::string value = QuotableValue(PjlSenderName(name, substitute));
        return value.empty() ? std::string(substitute) : value;
    };
    attributes += Attribute("CNAM", sender(job.hostName, "UnknownHost"));
    const JobKind kind = KindOfJobType(job.jobType, job.jobTypes);
    if (kind != JobKind::Saved)
        attributes += Attribute("LUNA", sender(job.userName, "UnknownUser"));
    std::string jobName;
    // Checked twice because a name of quotes alone passes PjlJobName and would then leave an empty
    // value.
    if (PjlJobName(job.jobName, jobName) && !QuotableValue(jobName).empty())
        attributes += Attribute("ACNA", jobName);

    // Only normal and proof jobs may start with a banner. A secure, delayed or saved job sends
    // BANR as OFF even when the user chose the banner page.
    const bool banner = (kind == JobKind::Normal || kind == JobKind::Proof) && job.bannerPage == 1;
    head.jobType = block + Attribute("BANR", banner ? "START" : "OFF") + job.accountingText;
    head.language = "@PJL ENTER LANGUAGE = POSTSCRIPT\n";
    return PjlJobRefusal::None;
}

void getQVHostName(std::string& name)
{
    char host[256] = {};
    // The last byte is held back from gethostname and stays zero, because a name cut to fit may
    // come back without its terminator.
    if (::gethostname(host, sizeof host - 1) != 0) {
        name = "UnknownHost";
        return;
    }
    name = PjlSenderName(host, "UnknownHost");
}

void getQVUserName(std::string& name)
{
    // Without the host's globals the empty name fails PjlSenderName's test, which yields
    // "UnknownUser".
    name = PjlSenderName(pDriverGlobals != nullptr ? pDriverGlobals->getCurrentUserName() : "",
                         "UnknownUser");
}

bool getQVJobName(std::string& name)
{
    const char* file =
        pDriverGlobals != nullptr ? pDriverGlobals->getNextTargetFileName(true) : nullptr;
    return file != nullptr && PjlJobName(file, name);
}

// Takes the first IPv4 address the resolver lists. The call may wait on the network, and `address`
// changes only on success.
bool ResolveIPv4(const std::string& hostName, std::array<std::uint8_t, 4>& address)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* results = nullptr;
    if (hostName.empty() || ::getaddrinfo(hostName.c_str(), nullptr, &hints, &results) != 0)
        return false;
    bool found = false;
    for (const addrinfo* at = results; at != nullptr && !found; at = at->ai_next) {
        // AF_UNSPEC lets IPv6 results into the list; they are passed over here, and a host that
        // has nothing else counts as not found.
        if (at->ai_family != AF_INET || at->ai_addr == nullptr) continue;
        in_addr ipv4{};
        std::memcpy(&ipv4, &reinterpret_cast<const sockaddr_in*>(at->ai_addr)->sin_addr,
                    sizeof ipv4);
        // s_addr is in network order, so copying its bytes gives the address's first number first
        // on any processor.
        std::memcpy(address.data(), &ipv4.s_addr, 4);
        found = true;
    }
    ::freeaddrinfo(results);
    return found;
}

bool getQVHostIP(std::string hostName, std::string& address)
{
    std::array<std::uint8_t, 4> bytes{};
    if (!ResolveIPv4(hostName, bytes)) return false;
    address = PjlHostAddress(bytes);
    return true;
}

bool QVGetSecurePasswd(std::string& scrambled)
{
    // Cleared up front so that a missing feature or an empty passcode cannot leave an earlier
    // job's key in the string.
    scrambled.clear();
    return jobTypeFeature != nullptr && Scrambled(jobTypeFeature->GetSecurePasswd(), scrambled);
}

std::tm QVLocalTime()
{
    const std::time_t now = JobTypeFeature::Now();
    std::tm local{};
    // localtime_r fills the caller's own structure, so another thread's conversion cannot change
    // it.
    localtime_r(&now, &local);
    return local;
}

namespace {

// A widget's text as the host gives it; "" when it cannot be read.
std::string WidgetText(const char* widget)
{
    char text[128] = {};
    if (!GetWidgetPropertyByName(widget, "Value", text, sizeof text, nullptr, nullptr, nullptr))
        return "";
    return text;
}

// A widget's number; the feature's option index when the widget cannot be read, `missing` when
// neither can.
int WidgetNumber(const char* widget, int missing)
{
    int value = 0;
    if (GetWidgetPropertyByName(widget, "Value", nullptr, 0, nullptr, &value, nullptr))
        return value;
    return FeatureIndex(widget, missing);
}

}  // namespace

PjlJobAttributes GatherPjlJobAttributes(int jobType, std::string_view accountingText)
{
    PjlJobAttributes job;
    job.jobType = jobType;
    job.jobTypes = Profile().jobTypes;
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0) {
        // Names are kept whole here; BuildPjlJobHead does the cutting and substitution when it
        // writes them.
        job.hostName = host;
        std::array<std::uint8_t, 4> address{};
        if (ResolveIPv4(job.hostName, address)) job.hostAddress = address;
    }
    if (pDriverGlobals != nullptr) {
        job.userName = pDriverGlobals->getCurrentUserName();
        const char* file = pDriverGlobals->getNextTargetFileName(true);
        if (file != nullptr) job.jobName = file;
    }
    if (jobTypeFeature != nullptr) job.securePasscode = jobTypeFeature->GetSecurePasswd();
    // An hour that cannot be read is no clock time: the delayed job is refused.
    job.delayHour = WidgetNumber("PKeyDelayHr", 0);
    // A minute that cannot be read becomes 0, which is valid, so the job is released on the full
    // hour; only the hour's 0 leads to a refusal.
    job.delayMinute = WidgetNumber("PKeyDelayMin", 0);
    // Only the number 1 means PM, so an unreadable choice counts as AM.
    job.delayPm = WidgetNumber("PrintAmpm", 0) == 1;
    job.now = QVLocalTime();
    job.folderNumber = WidgetText("STMMailbox");
    job.folderSecured = WidgetNumber("STMSecure", 0) != 0;
    job.folderPasscode = WidgetText("STMPassCode");
    job.folderJobName = WidgetText("STMJobName");
    job.bannerPage = FeatureIndex("BannerPage");
    job.accountingText = accountingText;
    return job;
}

}  // namespace older
