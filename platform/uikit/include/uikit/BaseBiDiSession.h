// The older host's printer status object ("BiDiSession" of the director): reads the printer's
// objects over SNMP by section, as the GUI definitions list them (AddBiDiOID), and single objects
// by OID. BaseBiDiSession keeps the sections and their values; SnmpSession talks to the printer
// with the net-snmp client.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class BaseBiDiSession {
  public:
    // PDU types of setSessionParameter("PDUType", ...).
    static constexpr int kGet = 160;
    static constexpr int kGetNext = 161;
    // The longest text a printer value may have; a longer one is not kept (the read fails).
    static constexpr std::size_t kMaxText = 511;

    virtual ~BaseBiDiSession();

    // Opens the session to the printer ("host" or "host:port"; a port in the address wins over
    // `port`) and checks that it answers. The objects of the sections come from the director's
    // GUI definitions. False, logged, when the address is not a host name or IP address, or
    // when nothing answers.
    bool initializeBiDiSession(const char* address, const char* port);
    // The codes of the v3 account's protocols: SHA authentication and AES privacy.
    static constexpr int kAuthSHA = 3;
    static constexpr int kPrivAES = 5;

    // "Version" (3, or 2 for v2c with the community), "PDUType" (kGet, kGetNext), "v3AuthProto"
    // (kAuthSHA) and "v3PrivProto" (kPrivAES), the protocols the session uses. False, logged,
    // for other names or values.
    bool setSessionParameter(const char* name, int value);
    // Reads the objects of the sections of the list (",A,B,"), of every section when null.
    // False when the printer did not answer; objects it does not have are left without value.
    bool updateBiDiInformation(const char* sections);
    // The number of values the section holds (up to its last object that has one).
    int getBiDiValueCount(const char* section) const;
    // The value at the 0-based index: false when it has none or is of the other kind (a text
    // is not a number, a number not a text).
    bool getRecipientData(const char* section, int index, std::string& text) const;
    bool getRecipientData(const char* section, int index, long& number) const;
    // One object by OID with the current PDU type (a get-next answers the next object); the OID
    // of the answer is kept for getLastResponseOID. False when there is no answer or value, when
    // the value is of the other kind, or when the text does not fit the buffer with its end.
    bool fetchSingleOIDResponse(const char* oid, int& value);
    bool fetchSingleOIDResponse(const char* oid, char* buffer, std::size_t size);
    bool getLastResponseOID(std::string& oid) const;

    // Plain requests, for a session of a library's own that no GUI definition describes (v2c):
    // "RemoteHost" ("host" or "host:port", port 161 by default; refused as initializeBiDiSession
    // refuses an address) and "Community" (until set, the setting SnmpCommunity; a change on an
    // open session opens it again with the new community). Never logged.
    bool setSessionParameter(const char* name, const char* value);
    // Opens the session to the remote host (no request is sent). False, logged, without a host.
    bool openSession();
    // kGet or kGetNext for the following requests; false for another type.
    bool setPDUType(int type);
    // Queues an OID for the next processRequest; false for a text that is no OID.
    bool addOIDToRequest(const char* oid);
    // Sends the queued OIDs as one request of the PDU type (the queue is emptied either way);
    // true on an answer. The answers are read in request order with getNextResponseValue.
    bool processRequest();
    // The next answer of the last request or fetch (each call takes one, present or not): true
    // when it holds a value of the kind asked. A text is the value's octets whole (zero bytes
    // included), up to kMaxPlainText.
    bool getNextResponseValue(int& value);
    bool getNextResponseValue(std::string& octets);
    // The OID that answered the request's OID at `index` (0-based) of the last request or fetch.
    bool getLastResponseOID(std::string& oid, int index) const;
    // One request for one object with the PDU type; true when the agent answered. The octets
    // are the value's when it is a text, else empty.
    bool fetchSingleOIDResponse(const char* oid, std::string& octets);
    // One set request of an INTEGER; true when the agent accepted it.
    bool setSingleOIDValue(const char* oid, int value);
    // The longest text a plain request keeps.
    static constexpr std::size_t kMaxPlainText = 65535;

    int version() const { return version_; }
    int pduType() const { return pduType_; }
    // Whether the printer answered the last request by refusing the SNMPv3 account (a user it
    // does not know, a wrong pass phrase, a security level it does not allow) rather than not
    // answering at all.
    bool credentialsRefused() const { return credentialsRefused_; }

    // One value of the printer: a number (INTEGER, Gauge, Counter, TimeTicks) or a text.
    struct Value {
        bool isText = false;
        long number = 0;
        std::string text;
        std::string octets;  // a text's octets whole (text ends at the first zero byte)
    };
    struct Answer {
        std::string oid;             // the OID that answered (dotted, no leading dot)
        std::optional<Value> value;  // none: no such object, or a kind the host does not keep
    };

    // The paper size name of a tray's dimensions: `unit` 3 ten-thousandths of an inch, 4
    // micrometres; the first size of the list within 2 mm, either way round; "" for none.
    static std::string MediaSizeName(long unit, long feedDimension, long crossDimension);

  protected:
    // The transport: opens the session to host and port with the version; one request of the
    // PDU type for the OIDs, answers in order. False when nothing answered, or when the printer
    // refused the account (then credentialsRefused_ is set, else cleared).
    virtual bool open(const std::string& host, const std::string& port, int version) = 0;
    virtual bool request(int pduType, const std::vector<std::string>& oids,
                         std::vector<Answer>& answers) = 0;
    // One set request of an INTEGER; the base has no transport for it (false).
    virtual bool assign(const std::string& oid, long value);

    bool credentialsRefused_ = false;
    // The v1 or v2c community of a plain session; empty: the setting SnmpCommunity.
    std::string community_;
    // The longest text request() keeps.
    std::size_t maxText_ = kMaxText;

  private:
    void loadSections();
    void deriveMediaSizes();

    int version_ = 3;
    // Whether a caller chose the version; else the GUI definition's SNMPVersion is asked.
    bool versionChosen_ = false;
    int pduType_ = kGet;
    bool opened_ = false;
    std::string lastOID_;
    // Section name -> its objects in order; and the values read for them.
    std::vector<std::pair<std::string, std::vector<std::string>>> sections_;
    std::map<std::string, std::vector<std::optional<Value>>> values_;
    std::vector<std::string> autoPopulate_;
    // The plain session: its host and port, whether it is open, the OIDs of the next request,
    // the answers of the last one and the next answer to read.
    std::string remoteHost_;
    std::string remotePort_;
    bool plainOpen_ = false;
    std::vector<std::string> pending_;
    std::vector<Answer> answers_;
    std::size_t nextAnswer_ = 0;
};

// The host's session over net-snmp: v3 (user-based security with the account of the GUI
// definition's BaseSNMPSettings and the settings SnmpV3User, SnmpV3AuthPhrase (SHA),
// SnmpV3PrivPhrase (AES); "Internal1" phrases are Blowfish under the setting BiDiInfoKey) or v2c
// (setting SnmpCommunity, "public"); settings SnmpTimeout (ms, 1000) and SnmpRetries (1). A plain
// session (openSession) is v2c with its own community.
class SnmpSession : public BaseBiDiSession {
  public:
    SnmpSession();
    ~SnmpSession() override;
    SnmpSession(const SnmpSession&) = delete;
    SnmpSession& operator=(const SnmpSession&) = delete;

  protected:
    bool open(const std::string& host, const std::string& port, int version) override;
    bool request(int pduType, const std::vector<std::string>& oids,
                 std::vector<Answer>& answers) override;
    bool assign(const std::string& oid, long value) override;

  private:
    void close();
    void* handle_ = nullptr;
};
