// The older host's directory client: one session to an LDAP server ("host:port"), bound
// anonymously, that runs searches and hands their entries out one by one. Built on libldap.
#pragma once

#include <map>
#include <string>
#include <vector>

// One entry of a search answer: the first value of each of its attributes. Attribute names are
// compared without regard to case (RFC 4512).
class LDAPEntry {
  public:
    LDAPEntry();
    ~LDAPEntry();

    // The attribute's value into `value`; an attribute the entry lacks gives the empty text.
    void fetchValueByAttribute(const char* name, std::string& value) const;
    void clearAttributeValue();
    void setAttributeValue(const std::string& name, const std::string& value);

  private:
    std::map<std::string, std::string> values_;  // lower-case name -> first value
};

// Settings: LdapTimeout, the time limit of a connection and of a search in seconds (10).
class LDAPSession {
  public:
    LDAPSession();
    ~LDAPSession();
    LDAPSession(const LDAPSession&) = delete;
    LDAPSession& operator=(const LDAPSession&) = delete;

    // "host" or "host:port" (389 when none is given).
    void setServerIP(const char* server);
    // The root of the searches.
    void setBaseServerPath(const char* path);
    // Connects to the server (again, when it was open); false, logged, when nothing answers or
    // the address is not a host name with an optional port.
    bool openSession();
    bool bindAnonymousSession();
    // One attribute the next searches ask for; a name already asked for is not added twice.
    void appendAttribute(const char* name);
    // One search below the base path; `attributes` a null-terminated list, or null for the ones
    // appended; `attributesOnly` asks for names without values. True when the server answered
    // (also with a partial answer at its size limit); false on time-out or failure.
    bool requestSearch(const char* filter, int scope, char** attributes, bool attributesOnly);
    // The next entry of the last answer; false after the last.
    bool getNextEntry(LDAPEntry& entry);
    int getLastResponseItemCount() const;
    // The LDAP result code of the last answer (4 when the server stopped at its size limit).
    int getLastResponseCode() const;

  private:
    void close();

    std::string server_;
    std::string base_;
    std::vector<std::string> attributes_;
    void* handle_ = nullptr;  // LDAP*
    std::vector<LDAPEntry> entries_;
    std::size_t next_ = 0;
    int lastCode_ = -1;
};

LDAPSession* CreateLDAPSession();
