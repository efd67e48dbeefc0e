// The print helpers a thin line's road leaves to its base library (the one its GUI definition has
// the host load), by their plain names: looked up at each call, so the plugin loads whether or not
// the library has them. An absent helper is logged and its step skipped or failed.
#pragma once

#include <initializer_list>
#include <string>

class PostscriptPDLWriter;

namespace older::baselibrary {

// Whether the helpers every road needs (the font information, the spool file name and the
// submission) and the road's `alsoNeeded` are there; each one is looked up, so that the log names
// every one that is missing.
bool HasPrintHelpers(std::initializer_list<const char*> alsoNeeded = {});
void SetFontInformation(PostscriptPDLWriter* writer);
void SetPageDimensions(PostscriptPDLWriter* writer);
// The spool file's name; false (and `spoolFile` empty) without the helper or a name.
bool AssembleSpoolFilename(std::string& spoolFile);
// The source conversions; true when the file was converted (its name then names the PostScript
// written).
bool PerformPDLFileManipulation(std::string& file, int width, int height);
bool TransformImageFileToPostscript(std::string& file, int type);
bool ConvertManPageToPostscript(std::string& file, int width, int height);
// The booklet of the spool file; false when it was not imposed (the job goes as it is).
bool PerformBookletManipulation(std::string& spoolFile);
bool SendJobToTransmitQueue(std::string& spoolFile);

}  // namespace older::baselibrary
