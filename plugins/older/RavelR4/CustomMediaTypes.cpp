// The Ravel R4's custom media types: the five placeholders of its paper type options from 10 on
// take the names the printer reports, shown or hidden as the printer has them, and the
// PostScript code that asks for the named media class. Nothing in the plugin calls the refresh;
// it is exported by name for a caller that knows it.
#include <olderplugin/PrinterBase.h>
#include <olderplugin/SecondLine.h>

extern "C" {
// The type names and their visibility on the device, below the maker's private arc (the second
// name spelled as it has always been exported), the writer's feature whose option codes name
// them, and the code's pattern (its "%s" the name as a PostScript string's inside).
const char* pMediaPDLOIDBase = "1.3.6.1.4.1.64999.8.55.75.2.1.7.1";
const char* pMediaVisibiltiyOIDBase = "1.3.6.1.4.1.64999.8.55.75.2.1.8.1";
const char* pPDLFeatureKey = "QelPaperType";
const char* pPDLFormat = "<< /MediaClass (%s) >> setpagedevice";

bool RefreshCustomMediaTypeInfo()
{
    constexpr int kFirstCustomType = 10;
    constexpr int kCustomTypeCount = 5;
    return older::printerbase::RefreshCustomMediaTypeInfo(
        kFirstCustomType, kCustomTypeCount, pMediaPDLOIDBase, pMediaVisibiltiyOIDBase,
        pPDLFeatureKey, pPDLFormat,
        {.typeMenuFeature = older::secondline::Profile().common.typeMenuGroup});
}
}
