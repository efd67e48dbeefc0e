// Stands in for the feature library's entry points (LoadCoreLibraryFunctions(0)); the master
// list it hands out is a marker the test recognises.

struct _xmlNode;

extern "C" {
char kestStandinMasterList;
void* GetMasterFeatureList()
{
    return &kestStandinMasterList;
}
bool InstOptVRMKTagHandler(_xmlNode*)
{
    return true;
}
bool JobTicketVRMKTagHandler(_xmlNode*)
{
    return true;
}
}
