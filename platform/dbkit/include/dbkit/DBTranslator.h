#pragma once

#include <map>
#include <string>

class EncryptedDB;
class UnicodeString;

// The message translator: turns a message key (the English text) into the text to show in the
// user's language, read from the "Messages" table of the driver database (layout in
// platform/dbkit/README.md). The language is that of the locale in LANG at the time of the call
// ("de_DE.UTF-8" looks for "de_DE", then "de"). A key without translation comes back unchanged.
class DBTranslator {
  public:
    // Slot 0: out := the translation of key, or key itself; true when a translation was found.
    virtual bool translate(const std::string& key, UnicodeString& out);

    // Binds the translator to the database; null unbinds it. The database must outlive the
    // binding.
    void setDatabase(EncryptedDB* database);

    DBTranslator() = default;
    ~DBTranslator() = default;
    DBTranslator(const DBTranslator&) = delete;
    DBTranslator& operator=(const DBTranslator&) = delete;

  private:
    bool lookup(const std::string& key, std::string& text);
    void loadLanguage(const std::string& locale);

    EncryptedDB* db = nullptr;
    bool loaded = false;
    std::string loadedLocale;
    std::map<std::string, std::string> messages;
};

// The process's one translator (it lives until the process ends).
DBTranslator* FetchTranslatorConcrete();
// The same translator, as the product plugins fetch it.
DBTranslator* FetchTranslator();
