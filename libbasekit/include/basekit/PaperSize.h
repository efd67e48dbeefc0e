#pragma once

#include <map>
#include <string>

// One media size, supplied and kept alive by whoever registers it.
struct PaperSizeData {
    std::string name;
    int widthPts;
    int heightPts;
    float widthMM;
    float heightMM;
};

// Byte-wise, case-sensitive order of media names.
struct StringCompareClass {
    bool operator()(const std::string& a, const std::string& b) const { return a.compare(b) < 0; }
};

// A registry of media sizes by name. It stores the caller's pointers and owns nothing. Every
// operation reports what it did in the log under the module "PaperSizeAPI".
class PaperSize {
  public:
    // Registers the record under its own name, replacing one of the same name.
    void addPaperSizeToList(const PaperSizeData* data);
    // The record registered under name, or null.
    const PaperSizeData* findMediaDataByKey(std::string name);
    // False (and -1, -1) for an unknown name.
    bool getPaperSizeInPts(std::string name, int& width, int& height);
    // False (and -1.0, -1.0) for an unknown name.
    bool getPaperSizeInMM(std::string name, float& width, float& height);
    bool removePaperSizeFromList(std::string name);

  private:
    std::map<std::string, const PaperSizeData*, StringCompareClass> sizes;
};
