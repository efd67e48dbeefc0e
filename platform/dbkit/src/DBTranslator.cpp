/*
 * Answers translations from a map in memory that is filled from the database on the first lookup.
 * Each lookup reads LANG again, and a changed locale or a newly bound database makes the next one
 * reload the map.
 */
#include <dbkit/DBTranslator.h>

#include <cstdlib>

#include <basekit/UnicodeString.h>
#include <dbkit/EncryptedDB.h>

namespace {

// The message table of the driver database.
constexpr const char* kTable = "Messages";
const std::vector<std::string> kColumns = {"Language", "MessageKey", "MessageText"};

// "de_DE.UTF-8@euro" -> "de_DE"; the C and POSIX locales want no translation.
std::string localeName()
{
    const char* lang = std::getenv("LANG");
    std::string name = lang != nullptr ? lang : "";
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") name.clear();
    return name;
}

}  // namespace

bool DBTranslator::translate(const std::string& key, UnicodeString& out)
{
    std::string text;
    const bool found = lookup(key, text);
    out = found ? text : key;
    return found;
}

void DBTranslator::setDatabase(EncryptedDB* database)
{
    db = database;
    loaded = false;
    messages.clear();
}

bool DBTranslator::lookup(const std::string& key, std::string& text)
{
    const std::string locale = localeName();
    // The flag is needed beside the comparison: loadedLocale starts empty, and a new database may
    // come with the same locale.
    if (!loaded || locale != loadedLocale) loadLanguage(locale);
    auto found = messages.find(key);
    if (found == messages.end()) return false;
    text = found->second;
    return true;
}

// Reads the messages of the locale ("de_DE") and of its language ("de"); the locale's own
// entries win.
void DBTranslator::loadLanguage(const std::string& locale)
{
    // Set before reading, so a failed read is not repeated for every key; it stays in force until
    // the locale or database changes.
    loaded = true;
    loadedLocale = locale;
    messages.clear();
    if (db == nullptr || locale.empty()) return;
    const std::string language = locale.substr(0, locale.find('_'));
    std::vector<EncryptedDB::Row> rows;
    if (!db->fetchAllRows(kTable, kColumns, rows)) return;
    for (const EncryptedDB::Row& row : rows) {
        // An empty column is nullopt and must not be dereferenced below.
        if (!row[0] || !row[1] || !row[2]) continue;
        if (*row[0] == locale) {
            messages[*row[1]] = *row[2];
        } else if (*row[0] == language) {
            // emplace keeps an existing entry while the assignment above replaces it, so "de_DE"
            // beats "de" in whichever order the rows come.
            messages.emplace(*row[1], *row[2]);
        }
    }
}

DBTranslator* FetchTranslatorConcrete()
{
    static auto* translator = new DBTranslator;
    return translator;
}

DBTranslator* FetchTranslator()
{
    return FetchTranslatorConcrete();
}
