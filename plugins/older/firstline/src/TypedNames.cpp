// The first line's print road and its ticket comment groups under the typed names the models that
// export them give (off the export list, found through the dynamic symbol table). Only those
// plugins link this; the line's own code calls the routines directly.
#include <olderplugin/FirstLine.h>

void MainPrint(int jobType)
{
    older::MainPrint(jobType);
}

bool SerializeJobTypePDLCode(PostscriptPDLWriter* writer, int jobType)
{
    return older::SerializeJobTypePDLCode(writer, jobType);
}

bool SerializeTransparencyPDLCode(PostscriptPDLWriter* writer)
{
    return older::SerializeTransparencyPDLCode(writer);
}

bool SerializeColorModePDLCode(PostscriptPDLWriter* writer)
{
    return older::SerializeColorModePDLCode(writer);
}

bool SerializeBannerPDLCode(PostscriptPDLWriter* writer)
{
    return older::SerializeBannerPDLCode(writer);
}
