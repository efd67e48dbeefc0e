// The LAN fax libraries' names for the fax session, its recipients and recipient lists: thin
// classes over the one implementation of LanFax.h, whose members forward to it, so that plugins
// and other libraries reach them by the library's names. A library states its three names once
// with each macro; its dialect makes the session and every recipient of its own classes.
#pragma once

#include <olderplugin/LanFax.h>

#include <string>

// The class definitions.
#define KEST_OLDER_FAX_CLASSES(Session, Recipient, List)                    \
    class Recipient : public Solent5FaxRecipient {                          \
      public:                                                               \
        Recipient();                                                        \
        ~Recipient();                                                       \
        int getRecipientType();                                             \
        void setRecipientType(int type);                                    \
        const char* getRecipientData(char* name);                           \
        bool setRecipientData(char* name, char* value);                     \
        bool setRecipientData(char* name, std::string& value);              \
        Recipient* cleanseFaxNumber();                                      \
        bool assembleXMLRecipientData(std::string* out);                    \
        bool serializeRecipientToDatabase(CorvaneLegacyDatabase* database); \
        bool serializeUserToDatabase(CorvaneLegacyDatabase* database);      \
        bool serializeGroupToDatabase(CorvaneLegacyDatabase* database);     \
    };                                                                      \
    class List : public Solent5FaxRecipientList {                           \
      public:                                                               \
        List();                                                             \
        ~List();                                                            \
        bool addFaxRecipient(Recipient* recipient);                         \
        Recipient* getFaxRecipientN(int n);                                 \
        bool removeFaxRecipient(Recipient* recipient);                      \
        bool removeAllFaxRecipients();                                      \
        void clearAllFaxRecipients();                                       \
        Recipient* walkFaxRecipientList(bool restart);                      \
        bool appendRecipientList(List* source);                             \
        Recipient* getFaxRecipientByKey(std::string& key);                  \
        Elements* getListObject();                                          \
        int recipientListSize();                                            \
    };                                                                      \
    class Session : public Solent5Fax {                                     \
      public:                                                               \
        Session();                                                          \
        bool getFaxParameter(char* name, void* value);                      \
        bool setFaxParameter(char* name, void* value);                      \
        bool CheckFaxInfo();                                                \
        bool addFaxRecipient(Recipient* recipient, bool temporary);         \
        bool removeFaxRecipient(Recipient* recipient, bool temporary);      \
        bool removeFaxRecipientN(int n, bool temporary);                    \
        Recipient* getFaxRecipientN(int n, int selector);                   \
        int getRecipientListCount(int selector);                            \
        bool removeAllFaxRecipients(int selector);                          \
        Recipient* getCurrentFaxRecipient(int selector);                    \
        bool isFaxRecipientAlreadyInList(std::string& key);                 \
        bool invokeRecipientInfoUI(Recipient* recipient);                   \
        bool invokeGroupInfoUI(Recipient* recipient);                       \
        void updatePBEntryList(int selector);                               \
        void appendTmpFaxRecipientList();                                   \
        bool assembleGroupMemberListData(std::string& text);                \
        void setGroupRecipientList(bool clear);                             \
        void clearAllFaxRecipients(int selector);                           \
    };

// The member definitions, each the implementation's (in one source of the library). Every
// recipient of the library is made as a Recipient (the dialect's newRecipient), so the casts
// back from the implementation's pointers hold.
#define KEST_OLDER_FAX_CLASS_MEMBERS(Session, Recipient, List)                                  \
    Recipient::Recipient() = default;                                                           \
    Recipient::~Recipient() = default;                                                          \
    int Recipient::getRecipientType()                                                           \
    {                                                                                           \
        return Solent5FaxRecipient::getRecipientType();                                         \
    }                                                                                           \
    void Recipient::setRecipientType(int type)                                                  \
    {                                                                                           \
        Solent5FaxRecipient::setRecipientType(type);                                            \
    }                                                                                           \
    const char* Recipient::getRecipientData(char* name)                                         \
    {                                                                                           \
        return Solent5FaxRecipient::getRecipientData(name);                                     \
    }                                                                                           \
    bool Recipient::setRecipientData(char* name, char* value)                                   \
    {                                                                                           \
        return Solent5FaxRecipient::setRecipientData(name, value);                              \
    }                                                                                           \
    bool Recipient::setRecipientData(char* name, std::string& value)                            \
    {                                                                                           \
        return Solent5FaxRecipient::setRecipientData(name, value);                              \
    }                                                                                           \
    Recipient* Recipient::cleanseFaxNumber()                                                    \
    {                                                                                           \
        Solent5FaxRecipient::cleanseFaxNumber();                                                \
        return this;                                                                            \
    }                                                                                           \
    bool Recipient::assembleXMLRecipientData(std::string* out)                                  \
    {                                                                                           \
        return Solent5FaxRecipient::assembleXMLRecipientData(out);                              \
    }                                                                                           \
    bool Recipient::serializeRecipientToDatabase(CorvaneLegacyDatabase* database)               \
    {                                                                                           \
        return Solent5FaxRecipient::serializeRecipientToDatabase(database);                     \
    }                                                                                           \
    bool Recipient::serializeUserToDatabase(CorvaneLegacyDatabase* database)                    \
    {                                                                                           \
        return Solent5FaxRecipient::serializeUserToDatabase(database);                          \
    }                                                                                           \
    bool Recipient::serializeGroupToDatabase(CorvaneLegacyDatabase* database)                   \
    {                                                                                           \
        return Solent5FaxRecipient::serializeGroupToDatabase(database);                         \
    }                                                                                           \
    List::List() = default;                                                                     \
    List::~List() = default;                                                                    \
    bool List::addFaxRecipient(Recipient* recipient)                                            \
    {                                                                                           \
        return Solent5FaxRecipientList::addFaxRecipient(recipient);                             \
    }                                                                                           \
    Recipient* List::getFaxRecipientN(int n)                                                    \
    {                                                                                           \
        return static_cast<Recipient*>(Solent5FaxRecipientList::getFaxRecipientN(n));           \
    }                                                                                           \
    bool List::removeFaxRecipient(Recipient* recipient)                                         \
    {                                                                                           \
        return Solent5FaxRecipientList::removeFaxRecipient(recipient);                          \
    }                                                                                           \
    bool List::removeAllFaxRecipients()                                                         \
    {                                                                                           \
        return Solent5FaxRecipientList::removeAllFaxRecipients();                               \
    }                                                                                           \
    void List::clearAllFaxRecipients()                                                          \
    {                                                                                           \
        Solent5FaxRecipientList::clearAllFaxRecipients();                                       \
    }                                                                                           \
    Recipient* List::walkFaxRecipientList(bool restart)                                         \
    {                                                                                           \
        return static_cast<Recipient*>(Solent5FaxRecipientList::walkFaxRecipientList(restart)); \
    }                                                                                           \
    bool List::appendRecipientList(List* source)                                                \
    {                                                                                           \
        return Solent5FaxRecipientList::appendRecipientList(source);                            \
    }                                                                                           \
    Recipient* List::getFaxRecipientByKey(std::string& key)                                     \
    {                                                                                           \
        return static_cast<Recipient*>(Solent5FaxRecipientList::getFaxRecipientByKey(key));     \
    }                                                                                           \
    List::Elements* List::getListObject()                                                       \
    {                                                                                           \
        return Solent5FaxRecipientList::getListObject();                                        \
    }                                                                                           \
    int List::recipientListSize()                                                               \
    {                                                                                           \
        return Solent5FaxRecipientList::recipientListSize();                                    \
    }                                                                                           \
    Session::Session() = default;                                                               \
    bool Session::getFaxParameter(char* name, void* value)                                      \
    {                                                                                           \
        return Solent5Fax::getFaxParameter(name, value);                                        \
    }                                                                                           \
    bool Session::setFaxParameter(char* name, void* value)                                      \
    {                                                                                           \
        return Solent5Fax::setFaxParameter(name, static_cast<const char*>(value));              \
    }                                                                                           \
    bool Session::CheckFaxInfo()                                                                \
    {                                                                                           \
        return Solent5Fax::CheckFaxInfo();                                                      \
    }                                                                                           \
    bool Session::addFaxRecipient(Recipient* recipient, bool temporary)                         \
    {                                                                                           \
        return Solent5Fax::addFaxRecipient(recipient, temporary);                               \
    }                                                                                           \
    bool Session::removeFaxRecipient(Recipient* recipient, bool temporary)                      \
    {                                                                                           \
        return Solent5Fax::removeFaxRecipient(recipient, temporary);                            \
    }                                                                                           \
    bool Session::removeFaxRecipientN(int n, bool temporary)                                    \
    {                                                                                           \
        return Solent5Fax::removeFaxRecipientN(n, temporary);                                   \
    }                                                                                           \
    Recipient* Session::getFaxRecipientN(int n, int selector)                                   \
    {                                                                                           \
        return static_cast<Recipient*>(Solent5Fax::getFaxRecipientN(n, selector));              \
    }                                                                                           \
    int Session::getRecipientListCount(int selector)                                            \
    {                                                                                           \
        return Solent5Fax::getRecipientListCount(selector);                                     \
    }                                                                                           \
    bool Session::removeAllFaxRecipients(int selector)                                          \
    {                                                                                           \
        return Solent5Fax::removeAllFaxRecipients(selector);                                    \
    }                                                                                           \
    Recipient* Session::getCurrentFaxRecipient(int selector)                                    \
    {                                                                                           \
        return static_cast<Recipient*>(Solent5Fax::getCurrentFaxRecipient(selector));           \
    }                                                                                           \
    bool Session::isFaxRecipientAlreadyInList(std::string& key)                                 \
    {                                                                                           \
        return Solent5Fax::isFaxRecipientAlreadyInList(key);                                    \
    }                                                                                           \
    bool Session::invokeRecipientInfoUI(Recipient* recipient)                                   \
    {                                                                                           \
        return Solent5Fax::invokeRecipientInfoUI(recipient);                                    \
    }                                                                                           \
    bool Session::invokeGroupInfoUI(Recipient* recipient)                                       \
    {                                                                                           \
        return Solent5Fax::invokeGroupInfoUI(recipient);                                        \
    }                                                                                           \
    void Session::updatePBEntryList(int selector)                                               \
    {                                                                                           \
        Solent5Fax::updatePBEntryList(selector);                                                \
    }                                                                                           \
    void Session::appendTmpFaxRecipientList()                                                   \
    {                                                                                           \
        Solent5Fax::appendTmpFaxRecipientList();                                                \
    }                                                                                           \
    bool Session::assembleGroupMemberListData(std::string& text)                                \
    {                                                                                           \
        return Solent5Fax::assembleGroupMemberListData(text);                                   \
    }                                                                                           \
    void Session::setGroupRecipientList(bool clear)                                             \
    {                                                                                           \
        Solent5Fax::setGroupRecipientList(clear);                                               \
    }                                                                                           \
    void Session::clearAllFaxRecipients(int selector)                                           \
    {                                                                                           \
        Solent5Fax::clearAllFaxRecipients(selector);                                            \
    }
