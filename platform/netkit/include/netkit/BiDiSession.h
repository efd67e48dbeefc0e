// The device status session: reads a printer's status over HTTP and keeps one parsed answer in
// a data buffer. The product plugins reach the two objects only through their virtual
// operations, so the slots keep the order given here; the two creation functions are looked up
// by plain name in the process that links this library.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

class AttributeMap;
class UnicodeString;

// One parsed status answer: named groups, each with values of its own, a list of entries (each
// a set of named values) and the installable options the device reports.
class BiDiDataBuffer {
  public:
    BiDiDataBuffer() = default;
    BiDiDataBuffer(const BiDiDataBuffer&) = delete;
    BiDiDataBuffer& operator=(const BiDiDataBuffer&) = delete;

    // Slot 0: the group's own value of that attribute. False, with `out` emptied, when the
    // group or the attribute is absent.
    virtual bool getGroupValue(UnicodeString& out, const char* group, const char* attribute);
    // Slot 1: the value of that attribute of the group's entry at `index` (from 0). False, with
    // `out` emptied, when the entry or the attribute is absent.
    virtual bool getEntryValue(UnicodeString& out, const char* group, int index,
                               const char* attribute);
    // Slot 2: sets each feature that the group lists and whose name is a key of `features` to
    // the option index the device gives; with `lockFeatures`, that feature is also made
    // insensitive, since the device decides it. False when the buffer has no such group.
    virtual bool applyToFeatures(const char* group, AttributeMap& features, bool lockFeatures);

    // Not slots: filling and emptying, used by the session (and by tests).
    // Parses an answer text (see README.md); on refusal the buffer is empty and `problem`
    // says why.
    bool parseAnswer(const std::string& text, std::string& problem);
    void clear();

    // After the slots, so they keep their positions.
    virtual ~BiDiDataBuffer() = default;

    struct Group {
        std::map<std::string, std::string> values;
        std::vector<std::map<std::string, std::string>> entries;
        std::vector<std::pair<std::string, std::string>>
            options;  // feature name, option index text
    };

  private:
    const Group* findGroup(const char* group) const;

    std::map<std::string, Group> groups_;
};

// An HTTP or HTTPS status session. GET only: no redirect is followed, no proxy is used, an answer
// above 1 MiB is refused and every query ends within the setting "StatusTimeout" (seconds). An
// HTTPS peer is verified (the system's CA store, or the setting "StatusCAFile", and the host
// name), or accepted by the public-key pin of the setting "StatusPinnedKey"; a refused peer is a
// failed query.
class BiDiStatusSession {
  public:
    BiDiStatusSession();
    BiDiStatusSession(const BiDiStatusSession&) = delete;
    BiDiStatusSession& operator=(const BiDiStatusSession&) = delete;

    // Slot 0: fetches the url and parses the answer into the buffer. True when the device
    // answered 200 with a status document; else the buffer is emptied, the reason logged and
    // the result false.
    virtual bool queryDevice(const char* url, BiDiDataBuffer* buffer);
    // After the slots, so they keep their positions.
    virtual ~BiDiStatusSession();

  private:
    void* handle_ = nullptr;  // the transfer handle, reused so connections can be kept
};

namespace kest::net {
// The largest answer a query accepts.
inline constexpr std::size_t kMaxAnswerBytes = 1024 * 1024;
// Log module of the kit.
inline constexpr const char* kNetModule = "BiDiSession";
// The query time limit in seconds: the setting "StatusTimeout", 5 when unset or not a whole
// number from 1 to 300.
long StatusTimeoutSeconds();
// True for a value of "StatusPinnedKey": one or more "sha256//<base64 of 32 bytes>" joined by ";".
bool IsPublicKeyPin(const std::string& pins);
// One GET of an http or https url under the status session's rules (above); `headers` ("Name:
// value") go with the request as they are and are never logged. True when the transfer
// completed, with the HTTP status and the body; false with the reason in `failure` (not an http
// url, no transfer library, a refused peer, a time-out, an answer above 1 MiB). `handle` keeps the
// transfer handle from one call to the next (null at first; ReleaseTransfer frees it).
bool HttpGet(void*& handle, const std::string& url, const std::vector<std::string>& headers,
             long& status, std::string& body, std::string& failure);
void ReleaseTransfer(void* handle);
}  // namespace kest::net

extern "C" {
// A session for the device's status over HTTP. `kind` 1 is the only kind there is; `options` is
// reserved and must be 0. Null (logged) for anything else. The session lives until the process
// ends.
BiDiStatusSession* CreateBiDiSession(int kind, int options);
// An empty buffer; it lives until the process ends.
BiDiDataBuffer* CreateBiDiDataBuffer();
}
