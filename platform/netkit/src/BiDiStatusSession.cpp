#include <netkit/BiDiSession.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <curl/curl.h>

#include <basekit/Logging.h>
#include <basekit/Settings.h>
#include <basekit/SharedLibrary.h>

namespace {

using kest::net::kMaxAnswerBytes;
using kest::net::kNetModule;

void logFailure(const std::string& url, const std::string& reason)
{
    std::string message = "BiDiStatusSession::queryDevice() - " + url + " - " + reason;
    LogStringMessage(2, kNetModule, message);
}

// The transfer library's functions the session uses. libnetkit does not link libcurl: a job
// without printer status never asks a device, and loading libcurl with the libraries it pulls in
// (TLS, name resolution, compression, ...) at every start would cost more than a small job's whole
// run. It is opened by its SONAME at the first query.
// clang-format off
#define KEST_CURL_FUNCTIONS(X) \
    X(curl_global_init) \
    X(curl_easy_init) \
    X(curl_easy_cleanup) \
    X(curl_easy_reset) \
    X(curl_easy_setopt) \
    X(curl_easy_perform) \
    X(curl_easy_getinfo) \
    X(curl_easy_strerror) \
    X(curl_slist_append) \
    X(curl_slist_free_all)
// clang-format on
struct CurlLibrary {
    KEST_CURL_FUNCTIONS(KEST_LIBRARY_MEMBER)
};

void logUnavailable(const std::string& reason)
{
    std::string message = reason + ": printer status is unavailable";
    LogStringMessage(2, kNetModule, message);
}

// libcurl, opened and initialised once; null (logged once) when it cannot be.
const CurlLibrary* Curl()
{
    static const CurlLibrary* loaded = []() -> const CurlLibrary* {
        void* library = kest::LoadSystemLibrary(KEST_CURL_LIBRARY, kNetModule);
        if (library == nullptr) {
            logUnavailable(std::string("The HTTP transfer library ") + KEST_CURL_LIBRARY +
                           " cannot be loaded");
            return nullptr;
        }
        static CurlLibrary api;
        bool bound = true;
        KEST_CURL_FUNCTIONS(KEST_LIBRARY_BIND)
        if (!bound) {
            logUnavailable(std::string(KEST_CURL_LIBRARY) + " lacks a function the session calls");
            return nullptr;
        }
        if (api.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            logUnavailable(std::string(KEST_CURL_LIBRARY) + " cannot be initialised");
            return nullptr;
        }
        return &api;
    }();
    return loaded;
}

struct Answer {
    std::string body;
    bool tooLarge = false;
};

size_t collect(char* data, size_t size, size_t count, void* context)
{
    auto* answer = static_cast<Answer*>(context);
    const size_t bytes = size * count;
    if (answer->body.size() + bytes > kMaxAnswerBytes) {
        answer->tooLarge = true;
        return 0;  // ends the transfer
    }
    answer->body.append(data, bytes);
    return bytes;
}

// Settings the query reads; copies, since a setting's text is refreshed by its next read.
std::string settingText(const char* name)
{
    return kest::Setting(name, "");
}

}  // namespace

namespace kest::net {

bool IsPublicKeyPin(const std::string& pins)
{
    // One or more "sha256//<base64 of 32 bytes>", separated by ";". Anything else (above all a
    // file name, which the transfer library would read) is refused.
    constexpr std::string_view kPrefix = "sha256//";
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(pins.find(';', start), pins.size());
        const std::string_view pin(pins.data() + start, end - start);
        if (pin.substr(0, kPrefix.size()) != kPrefix) return false;
        const std::string_view digest = pin.substr(kPrefix.size());
        if (digest.size() != 44 || digest.back() != '=') return false;
        for (std::size_t i = 0; i + 1 < digest.size(); ++i) {
            const char c = digest[i];
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '+' || c == '/'))
                return false;
        }
        if (end == pins.size()) return true;
        start = end + 1;
    }
}

long StatusTimeoutSeconds()
{
    const std::string& text = kest::Setting("StatusTimeout", "5");
    if (text.empty() || text.size() > 3 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return 5;
    const long seconds = std::strtol(text.c_str(), nullptr, 10);
    return seconds >= 1 && seconds <= 300 ? seconds : 5;
}

}  // namespace kest::net

namespace kest::net {

void ReleaseTransfer(void* handle)
{
    if (handle != nullptr) Curl()->curl_easy_cleanup(static_cast<CURL*>(handle));
}

bool HttpGet(void*& handle, const std::string& url, const std::vector<std::string>& headers,
             long& status, std::string& body, std::string& failure)
{
    status = 0;
    body.clear();
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        failure = "not an http url";
        return false;
    }
    const CurlLibrary* api = Curl();
    if (api == nullptr) {
        failure = "no HTTP transfer library";
        return false;
    }
    if (handle == nullptr) handle = api->curl_easy_init();
    auto* curl = static_cast<CURL*>(handle);
    if (curl == nullptr) {
        failure = "no transfer handle";
        return false;
    }
    Answer answer;
    api->curl_easy_reset(curl);
    api->curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    api->curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    api->curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api->curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // The device is asked directly, whatever proxy the environment names.
    api->curl_easy_setopt(curl, CURLOPT_PROXY, "");
    api->curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    api->curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->curl_easy_setopt(curl, CURLOPT_TIMEOUT, StatusTimeoutSeconds());
    api->curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, StatusTimeoutSeconds());
    // The peer is checked: its chain against the system's CA store (or the one file the setting
    // "StatusCAFile" names instead) and its certificate against the address asked. A pinned key
    // ("StatusPinnedKey") is the other way to trust a device, one with a self-signed
    // certificate: then the key decides, and a certificate with another key is refused.
    const std::string caFile = settingText("StatusCAFile");
    const std::string pin = settingText("StatusPinnedKey");
    const bool secure = url.rfind("https://", 0) == 0;
    if (secure && !pin.empty()) {
        if (!IsPublicKeyPin(pin)) {
            failure = "the setting StatusPinnedKey is not a public-key pin";
            return false;
        }
        api->curl_easy_setopt(curl, CURLOPT_PINNEDPUBLICKEY, pin.c_str());
        api->curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
        api->curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
    } else {
        api->curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        api->curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile.empty()) {
            api->curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
            api->curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
        }
    }
    api->curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                          static_cast<curl_off_t>(kMaxAnswerBytes));
    api->curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    api->curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_slist* list = nullptr;
    for (const std::string& header : headers) list = api->curl_slist_append(list, header.c_str());
    if (list != nullptr) api->curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);

    const CURLcode result = api->curl_easy_perform(curl);
    // The headers (credentials among them) do not outlive the request.
    api->curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    if (list != nullptr) api->curl_slist_free_all(list);
    if (answer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        failure = "answer larger than 1 MiB";
        return false;
    }
    if (result != CURLE_OK) {
        failure = api->curl_easy_strerror(result);
        return false;
    }
    api->curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    body = std::move(answer.body);
    return true;
}

}  // namespace kest::net

// The transfer handle is made at the first query, so that a session that is never asked does
// not load the transfer library.
BiDiStatusSession::BiDiStatusSession() = default;

BiDiStatusSession::~BiDiStatusSession()
{
    kest::net::ReleaseTransfer(handle_);
}

bool BiDiStatusSession::queryDevice(const char* url, BiDiDataBuffer* buffer)
{
    if (buffer == nullptr) return false;
    buffer->clear();
    const std::string address = url == nullptr ? std::string() : std::string(url);
    long status = 0;
    std::string body;
    std::string failure;
    if (!kest::net::HttpGet(handle_, address, {}, status, body, failure)) {
        logFailure(address, failure);
        return false;
    }
    if (status != 200) {
        logFailure(address, "HTTP status " + std::to_string(status));
        return false;
    }
    std::string problem;
    if (!buffer->parseAnswer(body, problem)) {
        logFailure(address, "not a status answer: " + problem);
        return false;
    }
    return true;
}

BiDiStatusSession* CreateBiDiSession(int kind, int options)
{
    if (kind != 1 || options != 0) {
        std::string message = "CreateBiDiSession() - Unknown session kind " + std::to_string(kind) +
                              "/" + std::to_string(options);
        LogStringMessage(2, kNetModule, message);
        return nullptr;
    }
    return new BiDiStatusSession();
}
