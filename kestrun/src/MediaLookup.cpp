/*
 * Reads media sizes from a text file into named tables and answers queries for them in two units.
 * A heading in square brackets opens a table, and the lines below it give a name, width, height,
 * and the width and height in inches. Bad lines are logged with their number and skipped, so one
 * mistake does not cost the rest of the file. The lookup object at the end reads the file at its
 * first query and answers later ones from memory.
 */
#include <kestrun/AbstractMediaLookup.h>
#include <kestrun/MediaTable.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <basekit/Logging.h>
#include <basekit/Settings.h>

namespace kest {
namespace {

constexpr const char* kModule = "MediaLookup";

// Produces text such as "media.txt:12:  Malformed media entry".
void logProblem(int level, const std::string& source, int line, const std::string& what)
{
    std::string message = source + ":" + std::to_string(line) + ":  " + what;
    LogStringMessage(level, kModule, message);
}

// The whole text must be a number: "612" passes, while "612pt", "+612" and an empty text fail.
template <typename Number>
bool parseNumber(const std::string& text, Number& value)
{
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

}  // namespace

// Adds to the tables already held instead of clearing them, so a second load extends the first.
void MediaTable::load(std::istream& in, const std::string& source)
{
    std::string line, section;
    for (int number = 1; std::getline(in, line); ++number) {
        // Files with CRLF line ends keep a carriage return after getline, which would otherwise
        // count as text after a heading's bracket.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        if (line[start] == '[') {
            // Rejects "[US", "[]" and "[US] x"; blanks after the bracket are allowed.
            const std::size_t close = line.find(']', start);
            if (close == std::string::npos || close == start + 1 ||
                line.find_first_not_of(" \t", close + 1) != std::string::npos) {
                logProblem(2, source, number, "Malformed table heading");
                // Without this, entries under a bad heading would be filed in the previous table.
                section.clear();
                continue;
            }
            // For "[US]" start is 0 and close is 3, so two characters from position 1 give "US".
            section = line.substr(start + 1, close - start - 1);
            // Creates the table at its heading, so hasTable finds it even when no valid entry
            // follows. A repeated heading continues the same table.
            tables[section];
            continue;
        }
        std::istringstream fields(line);
        std::string name, width, height, widthInches, heightInches, extra;
        MediaSize size;
        // Missing fields leave their strings empty, so an empty heightInches means fewer than five
        // were given.
        fields >> name >> width >> height >> widthInches >> heightInches;
        // The numbers are parsed within this chain, so size is complete only once the last branch
        // is reached. The test !(x > 0) also turns away NaN, which from_chars accepts, and
        // isfinite turns away infinity.
        if (section.empty()) {
            logProblem(2, source, number, "Media entry outside a table");
        } else if (heightInches.empty() || (fields >> extra) || !parseNumber(width, size.width) ||
                   !parseNumber(height, size.height) ||
                   !parseNumber(widthInches, size.widthInches) ||
                   !parseNumber(heightInches, size.heightInches) || size.width <= 0 ||
                   size.height <= 0 || !(size.widthInches > 0) || !(size.heightInches > 0) ||
                   !std::isfinite(size.widthInches) || !std::isfinite(size.heightInches)) {
            logProblem(2, source, number, "Malformed media entry");
        } else if (!tables[section].emplace(name, size).second) {
            logProblem(3, source, number, "Media " + name + " listed twice; the first entry holds");
        }
    }
}

// False means the file could not be opened; skipped lines still give true.
bool MediaTable::loadFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        std::string message = "Cannot read media table " + path;
        LogStringMessage(2, kModule, message);
        return false;
    }
    load(in, path);
    return true;
}

bool MediaTable::hasTable(const std::string& tableKey) const
{
    return tables.count(tableKey) != 0;
}

const MediaSize* MediaTable::find(const std::string& tableKey, const std::string& mediaName) const
{
    // Uses find because operator[] would create a table for an unknown key and is not available in
    // a const method.
    auto table = tables.find(tableKey);
    if (table == tables.end()) return nullptr;
    auto entry = table->second.find(mediaName);
    return entry == table->second.end() ? nullptr : &entry->second;
}

}  // namespace kest

namespace {

// The lookup of the installation: the media table file named by the setting "MediaTablePath",
// read on first use.
class MediaTableLookup final : public AbstractMediaLookup {
  public:
    bool hasMediaTable(const std::string& tableKey) override { return table().hasTable(tableKey); }

    bool getMediaDimensions(const std::string& tableKey, const std::string& mediaName, int& width,
                            int& height) override
    {
        const kest::MediaSize* size = table().find(tableKey, mediaName);
        // On a miss the caller's width and height keep their old values.
        if (size == nullptr) return false;
        width = size->width;
        height = size->height;
        return true;
    }

    bool getMediaSizeInches(const std::string& tableKey, const std::string& mediaName, float& width,
                            float& height) override
    {
        const kest::MediaSize* size = table().find(tableKey, mediaName);
        if (size == nullptr) return false;
        width = size->widthInches;
        height = size->heightInches;
        return true;
    }

  private:
    const kest::MediaTable& table()
    {
        if (!loaded) {
            // Set before the read, so an unreadable file is tried and logged once and later
            // queries simply find nothing.
            loaded = true;
            media.loadFile(kest::Setting("MediaTablePath", kest::kDefaultMediaTablePath));
        }
        return media;
    }

    bool loaded = false;
    kest::MediaTable media;
};

}  // namespace

// Every call returns the same object, which callers share and must not delete.
extern "C" AbstractMediaLookup* createAbstractMediaLookup()
{
    static auto* lookup = new MediaTableLookup;
    return lookup;
}
