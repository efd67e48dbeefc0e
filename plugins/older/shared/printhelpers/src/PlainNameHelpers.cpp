// The print helpers under the plain names a base library exports for the thin plugins over it,
// which look them up at the call (they define none of them).
#include <olderplugin/PrintHelpers.h>

#include <string>

class PostscriptPDLWriter;

extern "C" {

void SetFontInformation(PostscriptPDLWriter* writer)
{
    older::SetFontInformation(writer);
}

// The spool name stays empty when the transmit queue's name may not go into a path.
void AssembleSpoolFilename(std::string& spoolFile)
{
    if (!older::AssembleSpoolFilename(spoolFile)) spoolFile.clear();
}

bool PerformPDLFileManipulation(std::string& file, int width, int height)
{
    return older::PerformPDLFileManipulation(file, width, height);
}

bool ConvertManPageToPostscript(std::string& file, int width, int height)
{
    return older::ConvertManPageToPostscript(file, width, height);
}

bool TransformImageFileToPostscript(std::string& file, int type)
{
    return older::TransformImageFileToPostscript(file, type);
}

bool PerformBookletManipulation(std::string& spoolFile)
{
    return older::PerformBookletManipulation(spoolFile);
}

bool SendJobToTransmitQueue(std::string& spoolFile)
{
    return older::SendJobToTransmitQueue(spoolFile);
}

}  // extern "C"
