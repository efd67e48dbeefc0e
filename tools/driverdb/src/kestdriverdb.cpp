// kestdriverdb: builds the encrypted driver database (db/kestrun.db) from model folders and a
// message table.
//
//   kestdriverdb [-c config.xml] [-m messages.txt] -o db/kestrun.db models/TintaraT1 ...
//
// Each model folder holds "model.conf" (NAME = VALUE lines: ModelName, ProductPlugin,
// PluginInitFunc, and GUIXML, FeatureXML, ConstraintXML naming XML files of the folder; an older
// model has HostLibrary and HostModelName instead of PluginInitFunc). The
// message table has one "language<TAB>key<TAB>text" line per message. Both formats are in
// tools/driverdb/README.md. Every XML file must be well-formed as the driver's XML kit reads it.
// The database is encrypted under the setting "DriverDatabaseKey" (from -c's "Settings" map or
// KEST_DriverDatabaseKey), the key the driver reads. The file is written beside the output under
// a temporary name and renamed into place, so a failed run leaves the old database alone.
// Exit status: 0 written, 1 failed, 2 usage.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <basekit/AttributeMap.h>
#include <basekit/ByteArray.h>
#include <basekit/Settings.h>
#include <dbkit/EncryptedDB.h>
#include <xmlkit/Configuration.h>
#include <xmlkit/WellFormed.h>

namespace {

namespace fs = std::filesystem;

using Row = std::vector<std::pair<std::string, std::string>>;

const char* const kModelTable = "ModelInfo";
// These are both the table's columns and the only names model.conf may use. ModelName must stay
// first, because main takes a row's first value as the model's name.
const std::vector<std::string> kModelColumns = {"ModelName",   "ProductPlugin", "PluginInitFunc",
                                                "GUIXML",      "FeatureXML",    "ConstraintXML",
                                                "HostLibrary", "HostModelName"};
// An older model: its plugin runs in the host library, under the host's model name.
const char* const kHostEntries[] = {"HostLibrary", "HostModelName"};
const char* const kMessageTable = "Messages";
const std::vector<std::string> kMessageColumns = {"Language", "MessageKey", "MessageText"};

// Thrown by fail and caught in main, which prints the message and returns 1.
struct Failure {
    std::string message;
};

[[noreturn]] void fail(const std::string& message)
{
    throw Failure{message};
}

// Also strips '\r', so model.conf may have Windows line ends. Text of blanks alone gives an empty
// string.
std::string trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One ModelInfo row from a model folder.
Row readModel(const fs::path& folder)
{
    const fs::path conf = folder / "model.conf";
    std::istringstream in(readFile(conf));
    std::map<std::string, std::string> values;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = conf.string() + ":" + std::to_string(number);
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        // Only the first '=' separates, so "GUIXML = a=b.xml" names the file "a=b.xml".
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) fail(where + ": expected NAME = VALUE");
        const std::string name = trim(line.substr(0, equals));
        const std::string value = trim(line.substr(equals + 1));
        if (std::find(kModelColumns.begin(), kModelColumns.end(), name) == kModelColumns.end()) {
            fail(where + ": unknown entry " + name);
        }
        // emplace does not overwrite, so a repeated name is caught even when its first value was
        // empty.
        if (!values.emplace(name, value).second) fail(where + ": " + name + " given twice");
    }
    // An entry with an empty value counts as missing.
    auto given = [&](const std::string& name) {
        auto found = values.find(name);
        return found != values.end() && !found->second.empty();
    };
    // Either host entry marks the model as older, and the loop then demands both.
    const bool older = given(kHostEntries[0]) || given(kHostEntries[1]);
    for (const char* entry : kHostEntries) {
        if (older && !given(entry)) fail(conf.string() + ": " + entry + " missing");
    }
    Row row;
    for (const std::string& column : kModelColumns) {
        auto found = values.find(column);
        // The columns ending in XML hold a file name in model.conf but the file's contents in the
        // row.
        const bool isXML = column.size() > 3 && column.compare(column.size() - 3, 3, "XML") == 0;
        // The host finds an older plugin's entry in the plugin's own descriptor.
        const bool optional = isXML || column == kHostEntries[0] || column == kHostEntries[1] ||
                              (older && column == "PluginInitFunc");
        // Past this test found is a valid iterator, since given looked up the same name. An
        // optional column without a value is left out of the row.
        if (!given(column)) {
            if (!optional) fail(conf.string() + ": " + column + " missing");
            continue;
        }
        if (!isXML) {
            row.emplace_back(column, found->second);
            continue;
        }
        const fs::path file = folder / found->second;
        std::string text = readFile(file), problem;
        // The text is checked before it goes into the row, so a malformed file stops the run
        // before any output is created.
        if (!kest::IsWellFormed(text, file.string(), problem)) fail(problem);
        row.emplace_back(column, std::move(text));
    }
    return row;
}

// "\t", "\n" and "\\" stand for a tab, a line end and a backslash.
std::string unescape(const std::string& text, const std::string& where)
{
    std::string plain;
    // One pass from left to right, so two backslashes followed by "t" give a backslash and a "t",
    // not a tab.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        // A backslash at the very end yields '\0', which matches no escape and so fails.
        const char next = i + 1 < text.size() ? text[++i] : '\0';
        if (next == 't')
            plain += '\t';
        else if (next == 'n')
            plain += '\n';
        else if (next == '\\')
            plain += '\\';
        else
            fail(where + ": unknown escape");
    }
    return plain;
}

// Turns each message line into a row, refusing the whole table at the first bad line.
std::vector<Row> readMessages(const fs::path& path)
{
    std::istringstream in(readFile(path));
    std::vector<Row> rows;
    std::set<std::pair<std::string, std::string>> seen;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = path.string() + ":" + std::to_string(number);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // trim serves only to detect blank lines; the line itself keeps its blanks, so a message
        // may begin or end with spaces. A comment needs its '#' in the first column.
        if (trim(line).empty() || line[0] == '#') continue;
        const std::size_t tab1 = line.find('\t');
        // Carrying npos over from tab1 lets the next test catch lines with no tab as well as those
        // with one. Without it, tab1 + 1 would wrap round to 0.
        const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        // Exactly two tabs are allowed, so a tab within the text has to be written as an escape.
        if (tab2 == std::string::npos || line.find('\t', tab2 + 1) != std::string::npos) {
            fail(where + ": expected language<TAB>key<TAB>text");
        }
        const std::string language = line.substr(0, tab1);
        const std::string key = unescape(line.substr(tab1 + 1, tab2 - tab1 - 1), where);
        if (language.empty() || key.empty()) fail(where + ": empty language or key");
        // Compares keys after unescaping. The same key may appear once for each language.
        if (!seen.emplace(language, key).second) fail(where + ": message given twice");
        rows.push_back({{"Language", language},
                        {"MessageKey", key},
                        {"MessageText", unescape(line.substr(tab2 + 1), where)}});
    }
    return rows;
}

// Turns the setting into bytes: 48 digits make a key of 24 bytes. Checking length and digits first
// means loadASCIIHex sees only well-formed input.
ByteArray databaseKey()
{
    const std::string& hex = kest::DriverDatabaseKeyHex();
    if (hex.size() != 48 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        fail("the setting DriverDatabaseKey must be 48 hexadecimal digits");
    }
    ByteArray key;
    key.loadASCIIHex(hex);
    return key;
}

// Fills a temporary database and renames it over the output as the last step. Any exception on the
// way removes the temporary file.
void writeDatabase(const fs::path& output, const std::vector<Row>& models,
                   const std::vector<Row>& messages, const ByteArray& key)
{
    // An output such as "kestrun.db" has no parent path, so the current folder is used. The
    // temporary file goes in the output's own folder because rename cannot cross file systems.
    const fs::path folder = output.parent_path().empty() ? fs::path(".") : output.parent_path();
    std::error_code error;
    // The error is not examined here; if the folder is still missing, mkstemp fails and reports
    // it.
    fs::create_directories(folder, error);
    std::string temporary = (folder / ".kestdriverdb-XXXXXX").string();
    // mkstemp fills in the X characters in place, so temporary is the real path from here on, and
    // it creates the file readable by its owner only.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) fail("cannot create a file in " + folder.string());
    fchmod(fd, 0644);  // the driver runs as any user and must read it
    close(fd);
    try {
        {
            // The inner block destroys db before the rename, so the file is no longer held by this
            // object when it takes the output's name.
            EncryptedDB db(temporary, EncryptedDB::ReadWriteCreate, key);
            // The order counts: the transaction begins before the tables are created, so tables
            // and rows are committed together.
            if (!db.isOpen() || !db.beginTransaction() ||
                !db.createTable(kModelTable, kModelColumns) ||
                !db.createTable(kMessageTable, kMessageColumns)) {
                fail("cannot write " + output.string());
            }
            for (const Row& row : models) {
                if (!db.insertRow(kModelTable, row)) fail("cannot write " + output.string());
            }
            for (const Row& row : messages) {
                if (!db.insertRow(kMessageTable, row)) fail("cannot write " + output.string());
            }
            if (!db.commitTransaction()) fail("cannot write " + output.string());
        }
        if (std::rename(temporary.c_str(), output.c_str()) != 0) {
            fail("cannot replace " + output.string());
        }
    } catch (...) {
        unlink(temporary.c_str());
        // Rethrows the same exception, so a Failure still reaches main with its message.
        throw;
    }
}

int usage()
{
    std::cerr << "usage: kestdriverdb [-c config.xml] [-m messages.txt] -o output.db "
                 "model-folder ...\n";
    return 2;
}

}  // namespace

// Reads and checks the key, the models and the messages before writeDatabase runs, so bad input
// leaves the output untouched.
int main(int argc, char** argv)
{
    std::string config, messagesPath, output;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last, without a value, falls through to the next branch and prints the
        // usage.
        if ((arg == "-c" || arg == "-m" || arg == "-o") && i + 1 < argc) {
            (arg == "-c" ? config : arg == "-m" ? messagesPath : output) = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            folders.push_back(arg);
        }
    }
    if (output.empty() || folders.empty()) return usage();

    try {
        if (!config.empty()) {
            // The configuration has to be loaded before databaseKey runs, since the key may come
            // from its settings.
            if (!InitializeConfiguration(config)) fail("cannot read configuration " + config);
            if (AttributeMap* settings = GetConfigMap("Settings")) kest::LoadSettings(*settings);
        }
        const ByteArray key = databaseKey();
        std::vector<Row> models;
        std::set<std::string> names;
        for (const std::string& folder : folders) {
            models.push_back(readModel(folder));
            // The first value is the model's name: ModelName is the first column, and readModel
            // fails when it is missing. Two folders with the same name are refused.
            if (!names.insert(models.back().front().second).second) {
                fail("model " + models.back().front().second + " given twice");
            }
        }
        const std::vector<Row> messages =
            messagesPath.empty() ? std::vector<Row>{} : readMessages(messagesPath);
        writeDatabase(output, models, messages, key);
        std::cout << "kestdriverdb: wrote " << output << " (" << models.size() << " model"
                  << (models.size() == 1 ? "" : "s") << ", " << messages.size() << " message"
                  << (messages.size() == 1 ? "" : "s") << ")\n";
        return 0;
    } catch (const Failure& failure) {
        std::cerr << "kestdriverdb: " << failure.message << "\n";
        return 1;
    }
}
