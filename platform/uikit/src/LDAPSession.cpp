/*
 * Searches a directory server through an LDAP client library that is loaded at run time. The
 * server and base path are set first, then openSession connects, bindAnonymousSession signs on and
 * requestSearch runs a query. The search copies its answer into entries_ and frees the library's
 * memory before it returns, so getNextEntry walks plain copies that stay readable after close.
 * handle_ is the one link to the library's session: null means no session, and the calls that need
 * one then return false.
 */
#include <uikit/LDAPSession.h>

#include "HostInternal.h"

#include <basekit/Settings.h>
#include <basekit/SharedLibrary.h>

#include <ldap.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

using kest::uikit::Log;

std::string Lower(std::string text)
{
    // The cast matters: std::tolower is undefined for a negative char, which a byte above 0x7f can
    // be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The functions of the directory client the session uses, bound when the first session opens.
// clang-format off
#define KEST_LDAP_FUNCTIONS(X) \
    X(ldap_initialize) \
    X(ldap_set_option) \
    X(ldap_connect) \
    X(ldap_err2string) \
    X(ldap_sasl_bind_s) \
    X(ldap_search_ext_s) \
    X(ldap_first_entry) \
    X(ldap_next_entry) \
    X(ldap_first_attribute) \
    X(ldap_next_attribute) \
    X(ldap_get_values_len) \
    X(ldap_value_free_len) \
    X(ldap_memfree) \
    X(ldap_msgfree) \
    X(ldap_unbind_ext_s) \
    X(ber_free)
// clang-format on
struct LdapLibrary {
    // The same list declares the members here and binds them in Ldap(), so a function added to it
    // gets both.
    KEST_LDAP_FUNCTIONS(KEST_LIBRARY_MEMBER)
};

// libldap (with liblber, which it loads), loaded once; null when it cannot be loaded.
const LdapLibrary* Ldap()
{
    // The first call settles the result for the life of the process: a null is kept as well, and
    // later sessions do not try to load the library again.
    static const LdapLibrary* loaded = [] {
        void* library = kest::LoadSystemLibrary(KEST_LDAP_LIBRARY, kest::uikit::kModule);
        static LdapLibrary api;
        bool bound = true;
        KEST_LDAP_FUNCTIONS(KEST_LIBRARY_BIND)
        if (!bound && library != nullptr)
            Log(2, "LDAPSession - the directory client lacks a function");
        return bound ? static_cast<const LdapLibrary*>(&api) : nullptr;
    }();
    return loaded;
}

// Read again for each session opened and each search. The whole text must be a number, so "30s"
// gives 10, not 30.
int TimeoutSeconds()
{
    const std::string& text = kest::Setting("LdapTimeout", "10");
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 1 || value > 3600) {
        Log(2, "Setting LdapTimeout is not a number from 1 to 3600; 10 is used");
        return 10;
    }
    return static_cast<int>(value);
}

// The server the printer names becomes an "ldap://" URL: only a host name or address with an
// optional port passes, so the printer's text can never pick another scheme, a socket path or
// URL parts of its own.
bool ServerURL(const std::string& server, std::string& url)
{
    std::string host = server;
    std::string port = "389";
    if (!server.empty() && server.front() == '[') {
        const std::size_t close = server.find(']');
        // A closing bracket at position 1 is an empty "[]", refused like a missing one.
        if (close == std::string::npos || close < 2) return false;
        host = server.substr(0, close + 1);
        const std::string rest = server.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            port = rest.substr(1);
        }
        for (std::size_t i = 1; i < close; ++i) {
            const char c = server[i];
            if (std::isxdigit(static_cast<unsigned char>(c)) == 0 && c != ':' && c != '.')
                return false;
        }
    } else {
        // The first colon splits host and port: "dir:1389" gives "dir" and "1389". An IPv6 address
        // without brackets fails below, because what follows its first colon is no plain port
        // number.
        const std::size_t colon = server.find(':');
        if (colon != std::string::npos) {
            host = server.substr(0, colon);
            port = server.substr(colon + 1);
        }
        if (host.empty()) return false;
        for (const char c : host) {
            if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '.' && c != '-')
                return false;
        }
    }
    // The length is tested before std::atoi runs, so five digits at most reach it and cannot
    // overflow an int. "dir:" with nothing behind the colon is refused, not given the default
    // port.
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }) ||
        std::atoi(port.c_str()) < 1 || std::atoi(port.c_str()) > 65535) {
        return false;
    }
    url = "ldap://" + host + ":" + port;
    return true;
}

}  // namespace

LDAPEntry::LDAPEntry() = default;
LDAPEntry::~LDAPEntry() = default;

void LDAPEntry::fetchValueByAttribute(const char* name, std::string& value) const
{
    // A name that is not found leaves an empty value, so the caller cannot tell a missing
    // attribute from an empty one.
    value.clear();
    if (name == nullptr) return;
    const auto found = values_.find(Lower(name));
    if (found != values_.end()) value = found->second;
}

void LDAPEntry::clearAttributeValue()
{
    values_.clear();
}

void LDAPEntry::setAttributeValue(const std::string& name, const std::string& value)
{
    // Stored in lower case, as fetchValueByAttribute looks it up: LDAP attribute names do not
    // depend on case, and a server may answer "CN" to a request for "cn".
    values_.emplace(Lower(name), value);
}

LDAPSession::LDAPSession() = default;

LDAPSession::~LDAPSession()
{
    close();
}

// The unbind call also frees the library's handle, so handle_ must be null afterwards. A second
// call does nothing, and the entries already fetched stay.
void LDAPSession::close()
{
    if (handle_ != nullptr)
        Ldap()->ldap_unbind_ext_s(static_cast<LDAP*>(handle_), nullptr, nullptr);
    handle_ = nullptr;
}

void LDAPSession::setServerIP(const char* server)
{
    server_ = server != nullptr ? server : "";
}

void LDAPSession::setBaseServerPath(const char* path)
{
    base_ = path != nullptr ? path : "";
}

// An earlier session is closed first, even when the new address then turns out to be unusable.
bool LDAPSession::openSession()
{
    close();
    std::string url;
    if (!ServerURL(server_, url)) {
        Log(2, "LDAPSession::openSession() - not a directory server address: " + server_);
        return false;
    }
    const LdapLibrary* api = Ldap();
    if (api == nullptr) return false;
    LDAP* ld = nullptr;
    if (api->ldap_initialize(&ld, url.c_str()) != LDAP_SUCCESS || ld == nullptr) {
        Log(2, "LDAPSession::openSession() - cannot set up a session to " + url);
        return false;
    }
    // Stored before the connection is tried, so that close() can release it when the server does
    // not answer.
    handle_ = ld;
    const int version = LDAP_VERSION3;
    api->ldap_set_option(ld, LDAP_OPT_PROTOCOL_VERSION, &version);
    // The library does not follow a referral to another server by itself.
    api->ldap_set_option(ld, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    // The limits are set before ldap_connect, so the connection attempt is already bound by them.
    timeval limit{TimeoutSeconds(), 0};
    api->ldap_set_option(ld, LDAP_OPT_NETWORK_TIMEOUT, &limit);
    api->ldap_set_option(ld, LDAP_OPT_TIMEOUT, &limit);
    const int rc = api->ldap_connect(ld);
    if (rc != LDAP_SUCCESS) {
        Log(2, "LDAPSession::openSession() - " + url +
                   " does not answer: " + api->ldap_err2string(rc));
        close();
        return false;
    }
    return true;
}

bool LDAPSession::bindAnonymousSession()
{
    if (handle_ == nullptr) return false;
    const LdapLibrary& api = *Ldap();
    // A simple bind with no name and an empty password is LDAP's anonymous bind.
    berval none{0, nullptr};
    const int rc = api.ldap_sasl_bind_s(static_cast<LDAP*>(handle_), nullptr, LDAP_SASL_SIMPLE,
                                        &none, nullptr, nullptr, nullptr);
    if (rc != LDAP_SUCCESS) {
        Log(2, std::string("LDAPSession::bindAnonymousSession() - ") + api.ldap_err2string(rc));
        return false;
    }
    return true;
}

// The list stays for later searches. Names are compared exactly, so "cn" and "CN" would both be
// kept.
void LDAPSession::appendAttribute(const char* name)
{
    if (name == nullptr || *name == '\0') return;
    if (std::find(attributes_.begin(), attributes_.end(), name) == attributes_.end())
        attributes_.emplace_back(name);
}

bool LDAPSession::requestSearch(const char* filter, int scope, char** attributes,
                                bool attributesOnly)
{
    // The old answer goes before anything can fail, so a refused search leaves no entries and a
    // response code of -1.
    entries_.clear();
    next_ = 0;
    lastCode_ = -1;
    if (handle_ == nullptr || filter == nullptr) return false;
    auto* ld = static_cast<LDAP*>(handle_);
    const LdapLibrary& api = *Ldap();
    std::vector<char*> appended;
    // The caller's own attribute list goes before the appended names. The library wants an array
    // ended by null; its pointers lead into attributes_, which must not change until the search
    // returns.
    if (attributes == nullptr && !attributes_.empty()) {
        for (std::string& name : attributes_) appended.push_back(name.data());
        appended.push_back(nullptr);
        attributes = appended.data();
    }
    timeval limit{TimeoutSeconds(), 0};
    LDAPMessage* answer = nullptr;
    const int rc =
        api.ldap_search_ext_s(ld, base_.c_str(), scope, filter, attributes, attributesOnly ? 1 : 0,
                              nullptr, nullptr, &limit, 0, &answer);
    // At its size limit the server still sends the entries it found: they are the answer.
    if (rc != LDAP_SUCCESS && rc != LDAP_SIZELIMIT_EXCEEDED) {
        Log(2, std::string("LDAPSession::requestSearch() - ") + filter + ": " +
                   api.ldap_err2string(rc));
        // A failed search can still hand back a message, which has to be freed.
        if (answer != nullptr) api.ldap_msgfree(answer);
        return false;
    }
    lastCode_ = rc;
    for (LDAPMessage* e = api.ldap_first_entry(ld, answer); e != nullptr;
         e = api.ldap_next_entry(ld, e)) {
        LDAPEntry entry;
        BerElement* ber = nullptr;
        for (char* name = api.ldap_first_attribute(ld, e, &ber); name != nullptr;
             name = api.ldap_next_attribute(ld, e, ber)) {
            berval** values = api.ldap_get_values_len(ld, e, name);
            // An attribute's first value is the one kept. Its length comes from bv_len, since a
            // value may hold zero bytes. When attribute names alone were asked for, there is no
            // value and nothing is stored, yet the entry still counts.
            if (values != nullptr && values[0] != nullptr) {
                entry.setAttributeValue(name, std::string(values[0]->bv_val, values[0]->bv_len));
            }
            if (values != nullptr) api.ldap_value_free_len(values);
            api.ldap_memfree(name);
        }
        // The 0 leaves the buffer alone: it belongs to the message, which is freed after the loop.
        if (ber != nullptr) api.ber_free(ber, 0);
        entries_.push_back(std::move(entry));
    }
    if (answer != nullptr) api.ldap_msgfree(answer);
    return true;
}

bool LDAPSession::getNextEntry(LDAPEntry& entry)
{
    if (next_ >= entries_.size()) return false;
    // Hands out a copy and moves on; the next requestSearch starts again at the first entry.
    entry = entries_[next_++];
    return true;
}

int LDAPSession::getLastResponseItemCount() const
{
    // Counts the whole answer, not what getNextEntry has left to give.
    return static_cast<int>(entries_.size());
}

int LDAPSession::getLastResponseCode() const
{
    // -1 before an answer came, else LDAP_SUCCESS or LDAP_SIZELIMIT_EXCEEDED, both of which have
    // usable entries.
    return lastCode_;
}

LDAPSession* CreateLDAPSession()
{
    // The caller owns the session; deleting it closes the connection.
    return new LDAPSession;
}
