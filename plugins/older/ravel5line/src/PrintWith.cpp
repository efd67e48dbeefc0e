// Line A's Print-With list: the order of the printer's saved job names and the rows of its
// printer file list.
#include <olderplugin/Ravel5PrintWith.h>

#include <basekit/Logging.h>
#include <basekit/PassCodeScrambler.h>
#include <basekit/Spooling.h>
#include <uikit/HttpSession.h>
#include <uikit/XercesXMLObject.h>

#include <algorithm>
#include <memory>

namespace older::ravel5line {

namespace {

// A name's byte as the printer list orders it: ASCII capitals folded, compared signed, so that a
// byte from 128 up sorts below every ASCII character.
signed char SortKey(char c)
{
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return static_cast<signed char>(c);
}

}  // namespace

bool JobSort(const std::string& a, const std::string& b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const signed char left = SortKey(a[i]);
        const signed char right = SortKey(b[i]);
        if (left != right) return left < right;
    }
    return a.size() < b.size();
}

bool ReadSavedJobNames(XercesXMLObject& parser, SavedJobNames& names)
{
    names = {};
    constexpr std::size_t kLongestName = 511;
    std::vector<std::string>* group = nullptr;
    parser.createElementTextIterator();
    bool stepped = parser.getNextNodeBlind();
    if (!stepped) return false;
    while (stepped) {
        const std::string node = parser.getNodeNameString();
        if (node == "sharedJobs") {
            group = &names.shared;
        } else if (node == "personalJobs") {
            group = &names.personal;
        } else if (node == "name") {
            stepped = parser.getNextNodeBlind();
            // A name without text is no job; the node after it is read as any other.
            if (!stepped || parser.getNodeNameString() != "#text") continue;
            std::string name = parser.getNodeAttributeString();
            if (group != nullptr) group->push_back(name.substr(0, kLongestName));
        }
        stepped = parser.getNextNodeBlind();
    }
    std::stable_sort(names.shared.begin(), names.shared.end(), JobSort);
    std::stable_sort(names.personal.begin(), names.personal.end(), JobSort);
    return true;
}

bool GetSavedJobList(int savedJobType, const std::string& credentials, const std::string& address,
                     SavedJobNames& names)
{
    names = {};
    const std::unique_ptr<HttpSession> session(CreateHttpSession());
    std::string body;
    if (!session->HttpGetFile(savedJobType, credentials.c_str(), address.c_str(), body, true)) {
        return false;
    }
    // One parser for the process, as the window keeps it.
    static XercesXMLObject* parser = CreateXMLParser();
    if (!parser->DOMParseXMLBuffer(body.c_str(), nullptr)) return false;
    return ReadSavedJobNames(*parser, names);
}

std::string SavedJobCredentials(const std::string& userName, const std::string& passcode)
{
    return kest::Base64Text(userName + ":" + passcode);
}

std::string SavedJobsPageUrl(const std::string& address, int savedJobType)
{
    // A host name or IPv4 address, optionally ":" and a port: a device answer or a stored
    // setting can put nothing else (a user, a path, an option for the browser) into the URL.
    const std::size_t colon = address.find(':');
    const std::string host = address.substr(0, colon);
    const bool hostValid = !host.empty() && host.size() <= 253 && host.front() != '-' &&
                           host.find_first_not_of(
                               "abcdefghijklmnopqrstuvwxyz"
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") == std::string::npos;
    bool portValid = colon == std::string::npos;
    if (!portValid) {
        const std::string port = address.substr(colon + 1);
        portValid = !port.empty() && port.size() <= 5 &&
                    port.find_first_not_of("0123456789") == std::string::npos &&
                    std::stoi(port) >= 1 && std::stoi(port) <= 65535;
    }
    if (!hostValid || !portValid) return {};
    return "http://" + address +
           (savedJobType == 1 ? "/sharedsavedjobs.html" : "/personalsavedjobs.html");
}

bool OpenSavedJobsPage(const std::string& url)
{
    if (url.empty()) return false;
    std::string failure;
    for (const char* browser : {"firefox", "mozilla"}) {
        if (kest::RunProgram({browser, url}, failure)) return true;
    }
    const std::string message = "PWManageButtonCB() - no browser opened " + url + ": " + failure;
    LogMessage(2, "OlderPlugin", message.c_str());
    return false;
}

std::vector<PrintWithRow> PrinterFileRows(const SavedJobNames& names, int savedJobType)
{
    std::vector<PrintWithRow> rows;
    const auto add = [&rows](const std::string& name, int kind) { rows.push_back({name, kind}); };
    if (savedJobType == 1) {
        for (const std::string& name : names.shared) add(name, 1);
    } else if (savedJobType == 2) {
        for (const std::string& name : names.personal) add(name, 2);
    } else if (savedJobType == 0) {
        auto shared = names.shared.begin();
        auto personal = names.personal.begin();
        while (shared != names.shared.end() && personal != names.personal.end()) {
            if (JobSort(*shared, *personal))
                add(*shared++, 1);
            else
                add(*personal++, 2);
        }
        for (; shared != names.shared.end(); ++shared) add(*shared, 1);
        for (; personal != names.personal.end(); ++personal) add(*personal, 2);
    }
    return rows;
}

}  // namespace older::ravel5line
