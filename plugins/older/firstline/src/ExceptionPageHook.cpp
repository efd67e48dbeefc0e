// The first line's exception page hook: exceptions reach the job through the ZOLT ticket alone.
// Apart from the cover comments, since the multifunction base library exports a hook of this
// name with its own arguments and takes the cover comments as they are.
#include <olderplugin/SpecialPages.h>

extern "C" int SerializeExceptionPagePDLCode(SpecialPagesObject*)
{
    return 0;
}
