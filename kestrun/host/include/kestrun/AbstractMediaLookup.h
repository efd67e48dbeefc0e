#pragma once

#include <string>

// Dimensions of named media, by media table key ("Quenby-Media", ...) and media name (the
// "ZOLTCommand" of a paper size option). The table is read from the media table file of the
// installation (setting "MediaTablePath", default "db/media.tbl"; format in
// tools/driverdb/README.md). An unknown table or name gives false and leaves the outputs as
// they were.
//
// The virtual operations keep this order: the plugins reach the lookups as the second and third.
class AbstractMediaLookup {
  public:
    // Slot 0: whether the media table file has a table of this key.
    virtual bool hasMediaTable(const std::string& tableKey) = 0;
    // Slot 1: width and height in hundredths of a millimetre.
    virtual bool getMediaDimensions(const std::string& tableKey, const std::string& mediaName,
                                    int& width, int& height) = 0;
    // Slot 2: width and height in inches.
    virtual bool getMediaSizeInches(const std::string& tableKey, const std::string& mediaName,
                                    float& width, float& height) = 0;

    // The same lookups under the names and argument forms other callers use.
    bool lookupMediaDimensions(const std::string& tableKey, const std::string& mediaName,
                               int& width, int& height)
    {
        return getMediaDimensions(tableKey, mediaName, width, height);
    }
    bool lookupMediaDimensionsInches(const std::string& tableKey, const std::string& mediaName,
                                     float& width, float& height)
    {
        return getMediaSizeInches(tableKey, mediaName, width, height);
    }
    bool getMediaDimensions(const std::string& tableKey, const std::string& mediaName, int* width,
                            int* height)
    {
        return width && height && getMediaDimensions(tableKey, mediaName, *width, *height);
    }
    bool getMediaSizeInches(const std::string& tableKey, const std::string& mediaName, float* width,
                            float* height)
    {
        return width && height && getMediaSizeInches(tableKey, mediaName, *width, *height);
    }

  protected:
    AbstractMediaLookup() = default;
    ~AbstractMediaLookup() = default;
};

// The process's media lookup, created on the first call and kept until the process ends.
// Exported by the main program; plugins resolve it by name.
extern "C" AbstractMediaLookup* createAbstractMediaLookup();
