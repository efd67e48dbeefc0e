/*
 * Talks SNMP to a printer through net-snmp, which is loaded at run time instead of linked. The
 * first open() loads the library, and its function table is then shared by the sessions of the
 * process. open() turns a host, a port and settings into a handle; request() and assign() build a
 * PDU on that handle, send it and wait for the answer, and both fail at once without an open
 * session. request() gives back one Answer per object and records in credentialsRefused_ whether
 * the printer turned the account down, which callers can tell apart from silence or a bad OID.
 */
#include <uikit/BaseBiDiSession.h>

#include "HostInternal.h"

#include <basekit/ByteArray.h>
#include <basekit/EncryptionAPI.h>
#include <basekit/Settings.h>
#include <basekit/SharedLibrary.h>
#include <uikit/Host.h>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <cstring>
#include <sstream>

namespace {

using kest::uikit::Log;

// The key the GUI definition's "Internal1" pass phrases are enciphered with.
constexpr const char* kDefaultInfoKey = "CorvaneBiDiInfo";

// The functions and objects of net-snmp the session uses, bound when the first session opens.
// clang-format off
#define KEST_SNMP_FUNCTIONS(X) \
    X(netsnmp_ds_set_boolean) \
    X(netsnmp_ds_set_int) \
    X(snmp_disable_log) \
    X(snmp_register_callback) \
    X(netsnmp_register_loghandler) \
    X(init_snmp) \
    X(generate_Ku) \
    X(snmp_sess_init) \
    X(snmp_sess_open) \
    X(snmp_sess_close) \
    X(snmp_pdu_create) \
    X(snmp_add_null_var) \
    X(snmp_pdu_add_variable) \
    X(snmp_sess_synch_response) \
    X(snmp_free_pdu) \
    X(snmp_errstring) \
    X(snmp_sess_session) \
    X(snmp_api_errstring)
// clang-format on
struct SnmpLibrary {
    // The name list is expanded here for the members and again in Snmp() for the binding, so a
    // function added to the list needs no further declaration.
    KEST_SNMP_FUNCTIONS(KEST_LIBRARY_MEMBER)
    oid* usmHMACSHA1AuthProtocol = nullptr;
    // The two protocol OIDs are data objects of the library, not functions, so they stand outside
    // the list and are bound by hand.
    oid* usmAESPrivProtocol = nullptr;
};

// Called by net-snmp for a log message, whose text sits in the snmp_log_message behind data. It
// must not call Snmp(): init_snmp can log while Snmp() is still running its one-time initializer,
// and entering that again is undefined.
int LibraryMessage(int, int, void*, void* data)
{
    const auto* message = static_cast<const snmp_log_message*>(data);
    if (message != nullptr && message->msg != nullptr) {
        // Works on a copy, since the message belongs to the library; the line ends go because Log
        // gets one entry per message.
        std::string text = message->msg;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        Log(5, "net-snmp: " + text);
    }
    return 0;
}

// Takes the table as a parameter because it runs inside the initializer of Snmp(), before that
// function can return it.
void InitializeLibrary(const SnmpLibrary& snmp)
{
    // The client reads no configuration or state files of the machine or the user, and
    // writes none.
    snmp.netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
    snmp.netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
    snmp.netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
    snmp.netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
    snmp.netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_WARNINGS, 0);
    snmp.netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_ERRORS, 0);
    // The library's own messages go to the driver's log, never to the terminal.
    snmp.snmp_disable_log();
    snmp.snmp_register_callback(SNMP_CALLBACK_LIBRARY, SNMP_CALLBACK_LOGGING, LibraryMessage,
                                nullptr);
    // Registered after snmp_disable_log, which switches off the handlers present at that moment
    // and would silence this one too. Messages of warning level and more urgent ones pass.
    snmp.netsnmp_register_loghandler(NETSNMP_LOGHANDLER_CALLBACK, LOG_WARNING);
    // Comes last, because init_snmp is the call that would read configuration and state; the flags
    // above have to be set by then.
    snmp.init_snmp("kestrun");
}

// net-snmp, loaded and set up once; null when it cannot be loaded.
const SnmpLibrary* Snmp()
{
    // The lambda runs once, even when several threads arrive together. A failure is remembered as
    // well: later calls get the same null without a new attempt, so a library installed meanwhile
    // is found after a restart of the process.
    static const SnmpLibrary* loaded = [] {
        using kest::Bind;
        void* library = kest::LoadSystemLibrary(KEST_NETSNMP_LIBRARY, kest::uikit::kModule);
        static SnmpLibrary api;
        bool bound = true;
        KEST_SNMP_FUNCTIONS(KEST_LIBRARY_BIND)
        bound = Bind(library, "usmHMACSHA1AuthProtocol", api.usmHMACSHA1AuthProtocol) &&
                Bind(library, "usmAESPrivProtocol", api.usmAESPrivProtocol) && bound;
        if (!bound) {
            // Tells an incomplete library apart from one that did not load at all.
            if (library != nullptr) Log(2, "SnmpSession - the SNMP client lacks a function");
            return static_cast<const SnmpLibrary*>(nullptr);
        }
        // Runs after the check of bound, since it calls through the pointers just filled in.
        InitializeLibrary(api);
        return static_cast<const SnmpLibrary*>(&api);
    }();
    return loaded;
}

// Reads a whole number from the settings and falls back, with a log entry, when the text is not a
// number or lies outside lowest to highest. For SnmpRetries with the range 0 to 20, "3" gives 3,
// while "3x" and "21" give the fallback.
long SettingNumber(const char* name, long fallback, long lowest, long highest)
{
    const std::string& text = kest::Setting(name, std::to_string(fallback));
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The test for empty text is needed because strtol then returns 0 with end at the terminator,
    // which would pass as a real 0. A number too big for long comes back as LONG_MAX or LONG_MIN
    // and fails the range test.
    if (text.empty() || *end != '\0' || value < lowest || value > highest) {
        Log(2, std::string("Setting ") + name + " is not a number from " + std::to_string(lowest) +
                   " to " + std::to_string(highest) + "; " + std::to_string(fallback) + " is used");
        return fallback;
    }
    return value;
}

// Sends the request and waits for its answer with the wait and the tries the settings hold now
// (not only those of the session's start).
int SendAndWait(const SnmpLibrary& snmp, void* handle, netsnmp_pdu* pdu, netsnmp_pdu** response)
{
    // This is the library's own session behind the handle, not the local structure open() filled
    // in, so changes here take effect for the next send. If it is null, the values already in
    // force stay.
    if (netsnmp_session* open = snmp.snmp_sess_session(handle)) {
        // The setting is in milliseconds and net-snmp counts microseconds: 1000 becomes 1000000,
        // one second. The upper limit of 600000 gives 600000000, which still fits a 32-bit long.
        open->timeout = SettingNumber("SnmpTimeout", 1000, 1, 600000) * 1000;
        open->retries = static_cast<int>(SettingNumber("SnmpRetries", 1, 0, 20));
    }
    return snmp.snmp_sess_synch_response(handle, pdu, response);
}

// A missing definition, a missing key and an empty value look the same to the caller: an empty
// string.
std::string DefinitionSetting(const char* key)
{
    if (pDriverDirector == nullptr) return "";
    const auto& settings = pDriverDirector->snmpSettings();
    const auto found = settings.find(key);
    return found == settings.end() ? std::string() : found->second;
}

// A pass phrase of the GUI definition as the account uses it: "Internal1" phrases are stored
// enciphered (Blowfish under BiDiInfoKey, hexadecimal).
std::string DefinitionPhrase(const char* key)
{
    const std::string stored = DefinitionSetting(key);
    // Phrases stored under another BiDiInfoCrypto value, or none, are returned as they stand.
    if (stored.empty() || DefinitionSetting("BiDiInfoCrypto") != "Internal1") return stored;
    ByteArray cipherKey(kest::Setting("BiDiInfoKey", kDefaultInfoKey).c_str());
    EncryptionAPI api;
    std::string phrase;
    if (!api.initializeAPI(cipherKey, 3) || !api.decryptString(stored, phrase)) {
        Log(2, std::string("The SNMPv3 pass phrase ") + key + " cannot be deciphered");
        return "";
    }
    phrase.resize(std::strlen(phrase.c_str()));  // the cipher's zero padding
    return phrase;
}

// Writes the arcs with dots between them and none in front, for example 1.3.6.1. request() brings
// the OIDs it answers as absent into the same form.
std::string FormatOID(const oid* arcs, std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        if (i > 0) text += '.';
        text += std::to_string(arcs[i]);
    }
    return text;
}

// Accepts dotted decimal with or without a leading dot: ".1.3.6" and "1.3.6" both give three arcs.
// arcs must have room for MAX_OID_LEN entries. After a false return, length may hold a partial
// count and the arcs are not to be used.
bool ParseOID(const std::string& text, oid* arcs, std::size_t& length)
{
    length = 0;
    std::istringstream in(!text.empty() && text.front() == '.' ? text.substr(1) : text);
    std::string arc;
    while (std::getline(in, arc, '.')) {
        // Ten digits are enough for the largest arc, 4294967295, so longer text is refused before
        // conversion. The length test stops the write below from running past the array.
        if (arc.empty() || arc.size() > 10 ||
            arc.find_first_not_of("0123456789") != std::string::npos || length == MAX_OID_LEN)
            return false;
        const unsigned long value = std::stoul(arc);
        if (value > 0xFFFFFFFFUL) return false;
        arcs[length++] = value;
    }
    // SNMP encodes the first two arcs together, so a single arc is not a usable OID.
    return length >= 2;
}

// Hashes the phrase into a master key with SHA-1. The privacy key is made the same way, since USM
// derives it with the authentication protocol's hash. keyLength goes in as the room in the buffer
// and comes out as the length written. Snmp() must already have succeeded, because its result is
// dereferenced unchecked.
bool MakeKey(const std::string& phrase, u_char* key, size_t* keyLength, const char* what)
{
    *keyLength = USM_AUTH_KU_LEN;
    const SnmpLibrary& snmp = *Snmp();
    if (snmp.generate_Ku(snmp.usmHMACSHA1AuthProtocol, USM_AUTH_PROTO_SHA_LEN,
                         reinterpret_cast<const u_char*>(phrase.data()), phrase.size(), key,
                         keyLength) != SNMPERR_SUCCESS) {
        // Never the phrase itself: only which one was refused.
        Log(2, std::string("SnmpSession - the SNMPv3 ") + what +
                   " pass phrase is refused (at least 8 characters)");
        return false;
    }
    return true;
}

// The reports of an agent that refuses the v3 account (RFC 3414's usmStats counters).
bool RefusesTheAccount(int error)
{
    // A timeout, or the 0 that request() passes for anything but STAT_ERROR, falls to the default
    // and does not count as a refusal.
    switch (error) {
        case SNMPERR_UNKNOWN_USER_NAME:
        case SNMPERR_UNSUPPORTED_SEC_LEVEL:
        case SNMPERR_AUTHENTICATION_FAILURE:
        case SNMPERR_DECRYPTION_ERR:
            return true;
        default:
            return false;
    }
}

}  // namespace

SnmpSession::SnmpSession() = default;

SnmpSession::~SnmpSession()
{
    close();
}

void SnmpSession::close()
{
    // A handle comes from open(), which gets that far once Snmp() has returned a table, so the
    // pointer is not tested again. Clearing the handle makes a second close() harmless.
    if (handle_ != nullptr) Snmp()->snmp_sess_close(handle_);
    handle_ = nullptr;
}

// Version 1 or 2 selects a community session; any other number is treated as version 3. A false
// return leaves the object closed.
bool SnmpSession::open(const std::string& host, const std::string& port, int version)
{
    // Releases an earlier handle before handle_ is overwritten, and makes sure the early returns
    // below leave no old session in use.
    close();
    const SnmpLibrary* snmp = Snmp();
    if (snmp == nullptr) return false;
    netsnmp_session session;
    snmp->snmp_sess_init(&session);
    // A colon in the host marks an IPv6 address, which needs brackets to keep its own colons apart
    // from the one before the port. Host "printer" with port "161" becomes "udp:printer:161".
    std::string peer =
        (host.find(':') != std::string::npos ? "udp6:[" + host + "]" : "udp:" + host) + ":" + port;
    session.peername = peer.data();
    session.timeout = SettingNumber("SnmpTimeout", 1000, 1, 600000) * 1000;
    session.retries = static_cast<int>(SettingNumber("SnmpRetries", 1, 0, 20));

    // Declared outside the branches because session holds bare pointers into community, user and
    // peer; they must stay alive and unchanged until snmp_sess_open has made its copies.
    std::string community;
    std::string user;
    if (version == 1 || version == 2) {
        // The community is a credential: it is never logged.
        community = community_.empty() ? kest::Setting("SnmpCommunity", "public") : community_;
        session.version = version == 1 ? SNMP_VERSION_1 : SNMP_VERSION_2c;
        session.community = reinterpret_cast<u_char*>(community.data());
        session.community_len = community.size();
    } else {
        user = kest::Setting("SnmpV3User", DefinitionSetting("BiDiAccount"));
        const std::string auth =
            kest::Setting("SnmpV3AuthPhrase", DefinitionPhrase("BiDiPassPhrase"));
        const std::string privacy =
            kest::Setting("SnmpV3PrivPhrase", DefinitionPhrase("BiDiPrivacyPhrase"));
        session.version = SNMP_VERSION_3;
        session.securityName = user.data();
        session.securityNameLen = user.size();
        // The level rises with the phrases present: none gives no authentication, one for
        // authentication gives signed messages, and both give signed and encrypted ones. A privacy
        // phrase alone has no effect, as SNMPv3 has no privacy without authentication.
        session.securityLevel = SNMP_SEC_LEVEL_NOAUTH;
        if (!auth.empty()) {
            session.securityLevel = SNMP_SEC_LEVEL_AUTHNOPRIV;
            session.securityAuthProto = snmp->usmHMACSHA1AuthProtocol;
            session.securityAuthProtoLen = USM_AUTH_PROTO_SHA_LEN;
            if (!MakeKey(auth, session.securityAuthKey, &session.securityAuthKeyLen,
                         "authentication"))
                return false;
            if (!privacy.empty()) {
                session.securityLevel = SNMP_SEC_LEVEL_AUTHPRIV;
                session.securityPrivProto = snmp->usmAESPrivProtocol;
                session.securityPrivProtoLen = USM_PRIV_PROTO_AES_LEN;
                if (!MakeKey(privacy, session.securityPrivKey, &session.securityPrivKeyLen,
                             "privacy"))
                    return false;
            }
        }
    }
    handle_ = snmp->snmp_sess_open(&session);
    // The localized keys live on in the library's session; this copy goes now.
    std::memset(session.securityAuthKey, 0, sizeof session.securityAuthKey);
    std::memset(session.securityPrivKey, 0, sizeof session.securityPrivKey);
    if (handle_ == nullptr) {
        Log(3, "SnmpSession - no session to " + peer + " (SNMP version " + std::to_string(version) +
                   ")");
        return false;
    }
    return true;
}

// On success answers holds the values in the order the agent sent them; on failure it is empty. An
// object without a usable value still gets an Answer, with its value left unset.
bool SnmpSession::request(int pduType, const std::vector<std::string>& oids,
                          std::vector<Answer>& answers)
{
    answers.clear();
    credentialsRefused_ = false;
    if (handle_ == nullptr || oids.empty()) return false;
    const SnmpLibrary& snmp = *Snmp();
    netsnmp_pdu* pdu = snmp.snmp_pdu_create(pduType == kGetNext ? SNMP_MSG_GETNEXT : SNMP_MSG_GET);
    for (const std::string& text : oids) {
        oid arcs[MAX_OID_LEN];
        std::size_t length = 0;
        if (!ParseOID(text, arcs, length)) {
            Log(2, "SnmpSession - not an OID: " + text);
            // Until it is sent, the request PDU belongs to this code and has to be freed here.
            // Once handed to SendAndWait it belongs to the library, which is why the paths below
            // free the response alone.
            snmp.snmp_free_pdu(pdu);
            return false;
        }
        snmp.snmp_add_null_var(pdu, arcs, length);
    }
    netsnmp_pdu* response = nullptr;
    const int status = SendAndWait(snmp, handle_, pdu, &response);
    if (status != STAT_SUCCESS || response == nullptr) {
        if (response != nullptr) snmp.snmp_free_pdu(response);
        // The agent's report says why it refused the v3 request (never which phrase was sent).
        const netsnmp_session* session = snmp.snmp_sess_session(handle_);
        const int error = status == STAT_ERROR && session != nullptr ? session->s_snmp_errno : 0;
        if (RefusesTheAccount(error)) {
            credentialsRefused_ = true;
            Log(3, std::string("SnmpSession - the printer refused the credentials: ") +
                       snmp.snmp_api_errstring(error));
        }
        return false;
    }
    // Copied out because the response is freed before the number is used. errindex counts from 1.
    const long failed = response->errindex;
    // GETNEXT is left out, since there the same status means that the walk has reached the end of
    // the agent's objects. The range test protects the index into oids.
    if (response->errstat == SNMP_ERR_NOSUCHNAME && pduType != kGetNext && failed >= 1 &&
        static_cast<std::size_t>(failed) <= oids.size()) {
        // A version 1 agent refuses the whole request for one object it lacks: ask again without
        // it, and answer it as absent, as a later version's agent would.
        snmp.snmp_free_pdu(response);
        std::vector<std::string> rest = oids;
        const std::string absent = rest[static_cast<std::size_t>(failed - 1)];
        rest.erase(rest.begin() + (failed - 1));
        // The recursion ends because the list is one shorter each time, and an empty list is not
        // sent. If the shorter request fails, its credentialsRefused_ stands.
        if (!rest.empty() && !request(pduType, rest, answers)) return false;
        Answer missing;
        missing.oid = absent.size() > 1 && absent.front() == '.' ? absent.substr(1) : absent;
        // Puts the absent object back in its place. With A, B, C and errindex 2, the second
        // request yields A and C, and the insert at position 1 restores A, B, C.
        answers.insert(answers.begin() + (failed - 1), std::move(missing));
        return true;
    }
    if (response->errstat != SNMP_ERR_NOERROR) {
        // A v3 account the agent knows but may not read with is refused the same way.
        credentialsRefused_ = response->errstat == SNMP_ERR_AUTHORIZATIONERROR;
        Log(3,
            std::string(credentialsRefused_ ? "SnmpSession - the printer refused the credentials: "
                                            : "SnmpSession - the printer refused the request: ") +
                snmp.snmp_errstring(static_cast<int>(response->errstat)));
        snmp.snmp_free_pdu(response);
        return false;
    }
    for (netsnmp_variable_list* v = response->variables; v != nullptr; v = v->next_variable) {
        Answer answer;
        answer.oid = FormatOID(v->name, v->name_length);
        switch (v->type) {
            case ASN_INTEGER:
                if (v->val.integer != nullptr) answer.value = Value{false, *v->val.integer, {}, {}};
                break;
            case ASN_GAUGE:
            case ASN_COUNTER:
            case ASN_TIMETICKS:
                if (v->val.integer != nullptr) {
                    answer.value = Value{
                        false,
                        static_cast<long>(static_cast<u_long>(*v->val.integer) & 0xFFFFFFFFUL),
                        {},
                        {}};
                }
                break;
            case ASN_OCTET_STR: {
                const auto* bytes = reinterpret_cast<const char*>(v->val.string);
                std::string octets(bytes != nullptr ? bytes : "",
                                   bytes != nullptr ? v->val_len : 0);
                // The text ends at the first zero byte while octets keeps every byte: A, B, 0, C
                // gives the text "AB" and four octets. The limit below measures the text, but a
                // text over it drops the octets too.
                std::string text = octets.substr(0, std::strlen(octets.c_str()));
                if (text.size() > maxText_) {
                    Log(3, "SnmpSession - the text of " + answer.oid + " is longer than " +
                               std::to_string(maxText_) + " characters; not kept");
                } else {
                    answer.value = Value{true, 0, std::move(text), std::move(octets)};
                }
                break;
            }
            default:
                // No such object or instance, end of the table, or a kind the plugins never read.
                break;
        }
        answers.push_back(std::move(answer));
    }
    snmp.snmp_free_pdu(response);
    return true;
}

// Sets one integer object and returns true when the agent confirms it without an error. A refusal
// shows in the return value and the log; credentialsRefused_ is cleared here and not set again.
bool SnmpSession::assign(const std::string& text, long value)
{
    credentialsRefused_ = false;
    if (handle_ == nullptr) return false;
    oid arcs[MAX_OID_LEN];
    std::size_t length = 0;
    if (!ParseOID(text, arcs, length)) {
        Log(2, "SnmpSession - not an OID: " + text);
        return false;
    }
    const SnmpLibrary& snmp = *Snmp();
    netsnmp_pdu* pdu = snmp.snmp_pdu_create(SNMP_MSG_SET);
    // net-snmp expects an ASN_INTEGER as a long and copies it into the PDU, so the address of the
    // parameter will do.
    snmp.snmp_pdu_add_variable(pdu, arcs, length, ASN_INTEGER, &value, sizeof value);
    netsnmp_pdu* response = nullptr;
    const int status = SendAndWait(snmp, handle_, pdu, &response);
    bool accepted =
        status == STAT_SUCCESS && response != nullptr && response->errstat == SNMP_ERR_NOERROR;
    if (!accepted) {
        // Separates an agent that answered with an error, whose status is named, from one that
        // gave no answer.
        Log(3,
            "SnmpSession - the printer did not accept the set of " + text +
                (status == STAT_SUCCESS && response != nullptr
                     ? std::string(": ") + snmp.snmp_errstring(static_cast<int>(response->errstat))
                     : std::string(": no answer")));
    }
    // Freed after the log entry, which still reads errstat, and on both outcomes, since an error
    // answer is a response to release as well.
    if (response != nullptr) snmp.snmp_free_pdu(response);
    return accepted;
}
