// Stands in for the feature library's entry points (LoadCoreLibraryFunctions(0)); the master
// list it hands out is a marker the test recognises.

struct XMLElement;

extern "C" {
char kestStandinMasterList;
void* GetMasterFeatureList()
{
    return &kestStandinMasterList;
}
bool InstOptVRMKTagHandler(const XMLElement*)
{
    return true;
}
bool JobTicketVRMKTagHandler(const XMLElement*)
{
    return true;
}
}
