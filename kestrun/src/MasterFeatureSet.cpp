// The one place that sees the concrete master list type: everything else in kestrun reaches
// the list through its interface, so no call can bind to libfeatures, which kestrun loads only
// at run time.
#include <kestrun/DriverStartup.h>

#include <features/DriverFeatureSet.h>
#include <kestrun/DriverDatabase.h>

namespace kest {

CoreFeatureSet* MasterFeatureSet()
{
    return masterFeatureList;
}

}  // namespace kest
