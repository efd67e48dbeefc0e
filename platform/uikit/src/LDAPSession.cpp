#include <uikit/LDAPSession.h>

#include "HostInternal.h"

#include <basekit/Settings.h>

#include <ldap.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

using kest::uikit::Log;

std::string Lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The functions of the directory client the session uses, bound when the first session opens.
struct LdapLibrary {
    decltype(&::ldap_initialize) ldap_initialize = nullptr;
    decltype(&::ldap_set_option) ldap_set_option = nullptr;
    decltype(&::ldap_connect) ldap_connect = nullptr;
    decltype(&::ldap_err2string) ldap_err2string = nullptr;
    decltype(&::ldap_sasl_bind_s) ldap_sasl_bind_s = nullptr;
    decltype(&::ldap_search_ext_s) ldap_search_ext_s = nullptr;
    decltype(&::ldap_first_entry) ldap_first_entry = nullptr;
    decltype(&::ldap_next_entry) ldap_next_entry = nullptr;
    decltype(&::ldap_first_attribute) ldap_first_attribute = nullptr;
    decltype(&::ldap_next_attribute) ldap_next_attribute = nullptr;
    decltype(&::ldap_get_values_len) ldap_get_values_len = nullptr;
    decltype(&::ldap_value_free_len) ldap_value_free_len = nullptr;
    decltype(&::ldap_memfree) ldap_memfree = nullptr;
    decltype(&::ldap_msgfree) ldap_msgfree = nullptr;
    decltype(&::ldap_unbind_ext_s) ldap_unbind_ext_s = nullptr;
    decltype(&::ber_free) ber_free = nullptr;
};

// libldap (with liblber, which it loads), loaded once; null when it cannot be loaded.
const LdapLibrary* Ldap()
{
    static const LdapLibrary* loaded = [] {
        using kest::uikit::Bind;
        void* library = kest::uikit::LoadSystemLibrary(KEST_LDAP_LIBRARY);
        static LdapLibrary api;
        const bool bound = Bind(library, "ldap_initialize", api.ldap_initialize) &&
                           Bind(library, "ldap_set_option", api.ldap_set_option) &&
                           Bind(library, "ldap_connect", api.ldap_connect) &&
                           Bind(library, "ldap_err2string", api.ldap_err2string) &&
                           Bind(library, "ldap_sasl_bind_s", api.ldap_sasl_bind_s) &&
                           Bind(library, "ldap_search_ext_s", api.ldap_search_ext_s) &&
                           Bind(library, "ldap_first_entry", api.ldap_first_entry) &&
                           Bind(library, "ldap_next_entry", api.ldap_next_entry) &&
                           Bind(library, "ldap_first_attribute", api.ldap_first_attribute) &&
                           Bind(library, "ldap_next_attribute", api.ldap_next_attribute) &&
                           Bind(library, "ldap_get_values_len", api.ldap_get_values_len) &&
                           Bind(library, "ldap_value_free_len", api.ldap_value_free_len) &&
                           Bind(library, "ldap_memfree", api.ldap_memfree) &&
                           Bind(library, "ldap_msgfree", api.ldap_msgfree) &&
                           Bind(library, "ldap_unbind_ext_s", api.ldap_unbind_ext_s) &&
                           Bind(library, "ber_free", api.ber_free);
        if (!bound && library != nullptr)
            Log(2, "LDAPSession - the directory client lacks a function");
        return bound ? static_cast<const LdapLibrary*>(&api) : nullptr;
    }();
    return loaded;
}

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
    values_.emplace(Lower(name), value);
}

LDAPSession::LDAPSession() = default;

LDAPSession::~LDAPSession()
{
    close();
}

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
    handle_ = ld;
    const int version = LDAP_VERSION3;
    api->ldap_set_option(ld, LDAP_OPT_PROTOCOL_VERSION, &version);
    api->ldap_set_option(ld, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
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
    berval none{0, nullptr};
    const int rc = api.ldap_sasl_bind_s(static_cast<LDAP*>(handle_), nullptr, LDAP_SASL_SIMPLE,
                                        &none, nullptr, nullptr, nullptr);
    if (rc != LDAP_SUCCESS) {
        Log(2, std::string("LDAPSession::bindAnonymousSession() - ") + api.ldap_err2string(rc));
        return false;
    }
    return true;
}

void LDAPSession::appendAttribute(const char* name)
{
    if (name == nullptr || *name == '\0') return;
    if (std::find(attributes_.begin(), attributes_.end(), name) == attributes_.end())
        attributes_.emplace_back(name);
}

bool LDAPSession::requestSearch(const char* filter, int scope, char** attributes,
                                bool attributesOnly)
{
    entries_.clear();
    next_ = 0;
    lastCode_ = -1;
    if (handle_ == nullptr || filter == nullptr) return false;
    auto* ld = static_cast<LDAP*>(handle_);
    const LdapLibrary& api = *Ldap();
    std::vector<char*> appended;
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
            if (values != nullptr && values[0] != nullptr) {
                entry.setAttributeValue(name, std::string(values[0]->bv_val, values[0]->bv_len));
            }
            if (values != nullptr) api.ldap_value_free_len(values);
            api.ldap_memfree(name);
        }
        if (ber != nullptr) api.ber_free(ber, 0);
        entries_.push_back(std::move(entry));
    }
    if (answer != nullptr) api.ldap_msgfree(answer);
    return true;
}

bool LDAPSession::getNextEntry(LDAPEntry& entry)
{
    if (next_ >= entries_.size()) return false;
    entry = entries_[next_++];
    return true;
}

int LDAPSession::getLastResponseItemCount() const
{
    return static_cast<int>(entries_.size());
}

int LDAPSession::getLastResponseCode() const
{
    return lastCode_;
}

LDAPSession* CreateLDAPSession()
{
    return new LDAPSession;
}
