#pragma once

#include <iosfwd>
#include <map>
#include <string>

namespace kest {

// The media table file of an installation (format in tools/driverdb/README.md).
inline constexpr const char* kDefaultMediaTablePath = "db/media.tbl";

struct MediaSize {
    int width = 0;  // hundredths of a millimetre
    int height = 0;
    float widthInches = 0;
    float heightInches = 0;
};

// Media sizes by table key and media name, as createAbstractMediaLookup answers them.
class MediaTable {
  public:
    // Adds the tables of the text; malformed lines are logged under "MediaLookup" with `source`
    // and their line number, and skipped. Of two entries for one medium the first holds.
    void load(std::istream& in, const std::string& source);
    // False (logged) when the file cannot be read.
    bool loadFile(const std::string& path);

    bool hasTable(const std::string& tableKey) const;
    // Null for an unknown table or medium.
    const MediaSize* find(const std::string& tableKey, const std::string& mediaName) const;

  private:
    std::map<std::string, std::map<std::string, MediaSize>> tables;
};

}  // namespace kest
