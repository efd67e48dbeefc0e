// A thin older plugin for the tests of the LAN fax libraries: it defines the fax session's
// pointer, as a loading plugin does, and carries one GUI definition per library that has the host
// load it with its fax component entry.
extern "C" {

const char* _CorvaneSOVersion = "1.0";
const char* _CorvaneSODisplayName = "LAN Fax Loader";
const char* _CorvaneSOInitializeFunction = "InitializeProductPlugin";
int _lib_version = 1;
// The session the library's entry makes (the library's own definition yields to this one).
void* pFaxSession = nullptr;

// libKSTarn's own entry (KSTInitialize) calls the fax component's; until it is built the
// definition names the fax component's entry itself.
const char* pLanFaxLoaderGui = R"(<?xml version="1.0"?>
<XmlGuiDefinition Version="0.1">
  <SharedObjectLoad SharedObjectFilename="lib/liblanfax" SharedObjectMode="GLOBAL_LAZY"
                    PostInitializeFunction="InitializeFaxComponent"/>
</XmlGuiDefinition>
)";
const char* pKSTarnLoaderGui = R"(<?xml version="1.0"?>
<XmlGuiDefinition Version="0.1">
  <SharedObjectLoad SharedObjectFilename="lib/libKSTarn" SharedObjectMode="GLOBAL_LAZY"
                    PostInitializeFunction="InitializeFaxComponent"/>
</XmlGuiDefinition>
)";
}
