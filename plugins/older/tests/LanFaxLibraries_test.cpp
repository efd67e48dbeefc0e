// The LAN fax libraries as a plugin has the host load them: liblanfax and libKSTarn, each loaded
// through the test plugin's GUI definition into a host of the test's own, then reached only by
// the names they export (as plugins and other libraries reach them). Each test runs in a process
// of its own (ctest), since a loaded library keeps its session for the process.
#include "KSTarnExportList.h"
#include "OlderHostFixture.h"

#include <basekit/Spooling.h>
#include <gtest/gtest.h>
#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>
#include <kestrun/LegacyDBRecord.h>
#include <olderplugin/LanFax.h>
#include <testsupport/DynamicSymbols.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/PostscriptPDLWriter.h>

#include <cxxabi.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The export lists the libraries' descriptors name when every part of them is built.
const char* const kListA =
    ",InitializeFaxComponent,M40LanFaxDialogOk,M40InvokeFaxDialog,M40FaxDialogCancel,"
    "M40ShowFaxRecipientDialog,M40EditFaxRecipient,M40CancelFaxRecipientDialog,"
    "M40ShowFaxCoverSheetSetupDialog,M40ShowAddRcptFromPBDialog,M40AddRcptFromPBDialogOk,"
    "M40AddRcptFromPBDialogCancel,M40FaxCoverSheetSetupDialogOk,"
    "M40FaxCoverSheetSetupDialogCancel,M40FaxSenderSetupInvoke,M40AddFaxRecipientTest,"
    "M40AddFaxRecipient,M40AddFaxRecipientFromPBTest,M40AddFaxRecipientFromPB,"
    "M40HideFaxRecipientErrorDialog,M40SelectFaxRecipient,M40SelectTmpFaxRecipient,"
    "M40RemoveFaxRecipientTest,M40RemoveTmpFaxRecipient,M40RemoveTmpFaxRecipientTest,"
    "M40LanFaxPreferencesCB,M40FaxSenderSetupOk,M40FaxSenderSetupCancel,SetCurrentPBType,"
    "SynchronizeLDAPConnection,PBSearch,LDAPMoreInfoCB,LDAPInfoClose,M40SaveGroup,"
    "M40SaveGroupOk,M40SaveGroupCancel,M40SaveEntry,InvokePersonalSelectFileDialog,"
    "PersonalSelectFileDialogCancel,PersonalSelectFileDialogOk,LanFaxOptionsTabDefaults,"
    "LanFaxPrefsTabDefaults,OpenPersonalPB,InvokeSharedSelectFileDialog,"
    "SharedSelectFileDialogCancel,SharedSelectFileDialogOk,OpenSharedPB,"
    "M40ViewPBRcptProperties,M40FaxRcptPropsOk,M40FaxRcptPropsCancel,M40AddFaxRecLDAP,";

// One row per library. Every TEST_P body below runs once for each row, so whatever differs between
// the two libraries is kept here as data and the bodies stay the same for both.
struct Library {
    const char* name;     // "liblanfax"
    const char* file;     // the built library
    const char* gui;      // the test plugin's definition that loads it
    const char* session;  // its class names
    const char* recipient;
    const char* list;
    // Compared with pdlMode straight after loading. In both rows 1 goes with DSC style lines
    // ("%%") and 2 with PJL lines.
    int startMode;
    // This is the prefix after loading only. Setting "PDLMode" to "PJL" gives "@PJL COMMENT "
    // instead, as Parameters checks, so libKSTarn has two prefixes for the same mode 2.
    const char* startPrefix;
    const char* dialedWithComma;  // "9,(555) 123-4567" as dialled
    const char* displayName;
    const char* version;
    const char* fullList;
    // The number of non-empty names ListNames must find in fullList. It has to change together
    // with the list, or DescriptorAndExportList fails.
    std::size_t listed;
    // Where the two fax window definitions differ.
    const char* resolutions;
    // Item names in window order, joined by commas without blanks, the way the items lambda in
    // TheFaxWindowsDefinition builds them. A changed order fails as surely as a changed name.
    const char* speeds;
    const char* prefixMaximum;
    const char* creditBox;  // the credit card box's Visibility
    const char* helpTopic;  // the recipients page's help
    // Compared byte for byte, so the mixture of "\n" and "\r\n" line ends in the rows is part of
    // what is checked.
    const char* faxJob;     // the fax job of one recipient with the window's first choices
};

// The rows are filled by position and nearly all fields are const char*, so two swapped strings
// would still compile. A new field needs its value at the same place in both rows.
const Library kLibraries[] = {
    {"liblanfax", LANFAX_LIBRARY, "pLanFaxLoaderGui", "Solent40Fax", "Solent40FaxRecipient",
     "Solent40FaxRecipientList", 1, "%%", "9,5551234567", "Opalis Pro Family Lan Fax Library",
     "0.1", kListA, 50, "Standard,Superfine,Fine", "4800,14.4,Super G3", "4", "True", "LanFax",
     "%%OID_ATT_FAX_COVER_SHEET FALSE;\r\n"
     "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n"
     "%%OID_ATT_FAX_CONFIRMATION_SHEET TRUE;\r\n"
     "%%OID_ATT_FAX_RESOLUTION 0;\r\n"
     "%%OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_FORCED_4800;\r\n"
     "%%OID_ATT_FAX_DESTINATION_PHONE \"9,5551234567\";\r\n"
     "%%OID_ATT_FAX_MAILBOX \"12\";\r\n"
     "%%CVQbegin\r\n%%CVQend\r\n"},
    {"libKSTarn", KSTARN_LIBRARY, "pKSTarnLoaderGui", "KSTarnFax", "KSTarnFaxRecipient",
     "KSTarnFaxRecipientList", 2, "@PJL ", "9-5551234567", "Saikai Corvane Tarn Family Library",
     "1.0", kListB, 84, "Standard,Fine,Superfine,Ultrafine", "G3Auto,G3FixedInternational,G4", "20",
     "False", "LanFaxRecipients",
     "@PJL JOB MODE=DIRECTFAX\n@PJL SET COPIES=1\n"
     "@PJL SET JOBATTR=\"@FAEN=9-5551234567{20}{33}{40012}{59}\"\n"
     "@PJL SET RESOLUTION=200\n@PJL SET JOBATTR=\"@FARE=NORMAL\"\n"
     "@PJL SET JOBATTR=\"@TRRE=ON\"\n"
     "@PJL SET JOBATTR=\"@TXHE=ON\"\n"},
};

// The library's exported names, demangled to mangled ("KSTarnFax::CheckFaxInfo()" -> "_ZN...").
std::map<std::string, std::string> ExportedNames(const std::string& library)
{
    // Starts from the symbol table of the file and not from a loaded library, so SetUp can fill
    // the map before load() has run.
    std::map<std::string, std::string> names;
    for (const std::string& name : kest::test::DefinedDynamicSymbols(library, false)) {
        int status = 0;
        // With a null buffer __cxa_demangle allocates the text with malloc, which is why free()
        // releases it. For a name that is not a mangled C++ name it returns null and a non-zero
        // status, and free(nullptr) does nothing.
        char* shown = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
        // A name that cannot be demangled becomes its own key, which is how plain names such as
        // "pM40CoverPageHeader" are found. Several symbols may share one demangled form, as a
        // class's complete and base constructors do; the last one read stays.
        names[status == 0 ? std::string(shown) : name] = name;
        std::free(shown);
    }
    return names;
}

// SetUp prepares the install folder and loads only the test plugin; the fax library comes in when
// a test calls load(). A test can therefore change the user name or put files in place first.
// member(), recipient(), set() and get() all look names up in the loaded library, so they come
// after load().
class LanFaxLibrary : public OlderHostFixture, public ::testing::WithParamInterface<Library> {
  protected:
    void SetUp() override
    {
        install(nullptr, nullptr);
        // The user name decides the phonebook file: "user1" gives db/phonebook/user/user1.zdb. It
        // must be set before load(), since the library's entry makes the phonebook.
        info.setCurrentUserName("user1");
        director.setInstallRoot(root.string());
        fs::create_directories(root / "lib");
        fs::create_directories(root / "db");
        // The link gives the built library its plain name under the install root, for example
        // lib/liblanfax.so. The tests themselves keep using the real path from the row.
        fs::create_symlink(GetParam().file, root / "lib" / (std::string(GetParam().name) + ".so"));
        // RTLD_GLOBAL puts the plugin's symbols into the scope that libraries loaded later resolve
        // against. RTLD_NOW makes an unresolved function fail here, where dlerror() can name it.
        plugin = dlopen(LANFAX_LOADER_PLUGIN, RTLD_NOW | RTLD_GLOBAL);
        ASSERT_NE(plugin, nullptr) << dlerror();
        names = ExportedNames(GetParam().file);
    }

    // Loads the library as the plugin's definition has the host do (its entry runs).
    void load()
    {
        // dlsym gives the address of the exported variable, and that variable is itself a pointer
        // to the text. Hence the double pointer here and the single dereference in the parse call.
        const auto* gui = static_cast<const char* const*>(dlsym(plugin, GetParam().gui));
        ASSERT_NE(gui, nullptr);
        // Parsing is what loads the library and runs its entry. The result covers the parse alone:
        // the tests of refused starts pass here too, though the entry answers 0 for them.
        ASSERT_TRUE(director.parseXMLBuffer(*gui));
        // RTLD_NOLOAD returns a handle only for a library already in the process, so a non-null
        // result proves that the parse loaded it. The loader recognises the same file even when it
        // was opened through the link under lib.
        library = dlopen(GetParam().file, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(library, nullptr);
    }

    // The session as the plugin sees it.
    Solent5Fax* session() { return *static_cast<Solent5Fax**>(dlsym(plugin, "pFaxSession")); }

    // A member of one of the library's classes by its demangled name; the object comes first.
    template <typename Function>
    Function member(const std::string& cls, const std::string& signature)
    {
        // The signature must be spelled exactly as the demangler prints it, blanks included, for
        // example "KSTarnFax" with "addFaxRecipient(KSTarnFaxRecipient*, bool)". A different
        // spelling counts as a missing name and is reported in full.
        const auto found = names.find(cls + "::" + signature);
        EXPECT_NE(found, names.end()) << cls << "::" << signature;
        if (found == names.end()) return nullptr;
        // A non-static member function is called here as a plain function whose first argument is
        // the object. That rests on the Itanium C++ ABI, which passes "this" that way, and it
        // calls exactly the named function without virtual dispatch.
        return reinterpret_cast<Function>(dlsym(library, found->second.c_str()));
    }

    // A new recipient of the library's class (the library deletes it when a list removes it).
    Solent5FaxRecipient* recipient(const char* name, const char* number)
    {
        // The constructor is known only by its exported name, so it runs on raw memory. The size
        // is that of Solent5FaxRecipient, so each library's recipient class has to fit into that
        // size.
        void* memory = ::operator new(sizeof(Solent5FaxRecipient));
        member<void (*)(void*)>(GetParam().recipient,
                                GetParam().recipient + std::string("()"))(memory);
        auto* made = static_cast<Solent5FaxRecipient*>(memory);
        set(made, "RecipientName", name);
        set(made, "RecipientFaxNumber", number);
        // Type 1 is a single user: RecordsOfUsersAndGroups sees it stored under a key starting
        // with "u", type 2 under "g", and type 3 refused.
        member<void (*)(void*, int)>(GetParam().recipient, "setRecipientType(int)")(made, 1);
        return made;
    }
    bool set(Solent5FaxRecipient* who, const char* key, const char* value)
    {
        // A null value stops here with false and never reaches the library.
        if (value == nullptr) return false;
        // The exported functions take char*, so literals need the const_cast.
        return member<bool (*)(void*, char*, char*)>(
            GetParam().recipient, "setRecipientData(char*, char*)")(who, const_cast<char*>(key),
                                                                    const_cast<char*>(value));
    }
    // Null is a regular answer: RecipientsAndLists expects it for "Key" and for an email that was
    // set to empty text. Compare against nullptr before using the result as text.
    const char* get(Solent5FaxRecipient* who, const char* key)
    {
        return member<const char* (*)(void*, char*)>(
            GetParam().recipient, "getRecipientData(char*)")(who, const_cast<char*>(key));
    }

    void* plugin = nullptr;
    // Null until load() has run. The lookups in member() and in the tests need the real handle,
    // because dlsym would search other scopes with a null one.
    void* library = nullptr;
    std::map<std::string, std::string> names;
};

TEST_P(LanFaxLibrary, LoadingMakesTheSessionAndThePersonalPhonebook)
{
    load();
    Solent5Fax* fax = session();
    ASSERT_NE(fax, nullptr);
    // The session can be reached in two ways, through the plugin's pFaxSession and through the
    // director's "FaxSession" resource. Both must name the same object.
    EXPECT_EQ(director.fetchResource("FaxSession"), fax);
    EXPECT_EQ(fax->pdlMode, GetParam().startMode);
    EXPECT_EQ(fax->linePrefix, GetParam().startPrefix);
    for (const char* button : {"LanFax Details Button", "LanFax Save Group Button",
                               "LanFax Save Entry Button", "LanFax Remove Button"}) {
        EXPECT_FALSE(director.widget(button)->sensitive) << button;
    }
    EXPECT_EQ(fs::status(root / "db/phonebook").permissions(), fs::perms(0755));
    // 01777 lets every user add a file while the sticky bit keeps users from removing or renaming
    // each other's. Under a usual umask of 022 a plain mkdir gives 0755, so this mode has to be
    // set explicitly.
    EXPECT_EQ(fs::status(root / "db/phonebook/user").permissions(), fs::perms(01777));
    const fs::path book = root / "db/phonebook/user/user1.zdb";
    // symlink_status looks at the entry itself and does not follow a link, so 0600 is the mode of
    // the phonebook file made under this name.
    EXPECT_EQ(fs::symlink_status(book).permissions(), fs::perms(0600));
    std::string path;
    director.widget("LanFax Personal PB Name")->getProperty("Value", path);
    EXPECT_EQ(path, book.string());

    // The entry again (as libKSTarn's own entry calls it): 1, the same session.
    auto entry = reinterpret_cast<int (*)()>(dlsym(library, "InitializeFaxComponent"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(), 1);
    EXPECT_EQ(session(), fax);
}

// load() is left out on purpose of the check: RTLD_NOW binds every function at dlopen, so one
// unresolved import gives null and dlerror() names it.
TEST_P(LanFaxLibrary, EveryImportResolvesInTheLoadingProcess)
{
    // The host, the foundation and the main program's record files are all it takes: a name only
    // a plugin line defines would stop a "GLOBAL_NOW" load.
    void* bound = dlopen(GetParam().file, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(bound, nullptr) << dlerror();
}

TEST_P(LanFaxLibrary, AnExistingPhonebookIsOpenedNotMadeAgain)
{
    fs::create_directories(root / "db/phonebook/user");
    const fs::path book = root / "db/phonebook/user/user1.zdb";
    {
        // The inner block ends the database object's life before the file is measured, so nothing
        // of it is still open when the library starts.
        CorvaneLegacyDatabase database;
        ASSERT_TRUE(
            database.createDatabase(book.c_str(), CorvaneLegacyDatabase::TransportableType));
        LegacyDBRecord record;
        record.key = "uAnn";
        record.value = ".snam\nAnn\n.enam\n";
        // The key is counted without a terminator: "uAnn" is 4 bytes. The value has 6 + 4 + 6 = 16
        // characters and its closing null, which makes 17, and the total is 4 + 17 = 21.
        record.keyLength = 4;
        record.valueLength = 17;
        record.totalLength = 21;
        ASSERT_TRUE(database.saveRecord(&record));
        ASSERT_TRUE(database.serializeDatabase());
    }
    struct stat before {};
    ASSERT_EQ(stat(book.c_str(), &before), 0);
    load();
    struct stat after {};
    ASSERT_EQ(stat(book.c_str(), &after), 0);
    // An equal inode shows that no new file took the name, and the equal size below that the old
    // one was not emptied or started over in place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
}

TEST_P(LanFaxLibrary, RefusedStartsAnswerZero)
{
    // A user name that would name another place: the session stands, no phonebook.
    info.setCurrentUserName("../user1");
    load();
    auto entry = reinterpret_cast<int (*)()>(dlsym(library, "InitializeFaxComponent"));
    EXPECT_EQ(entry(), 0);
    EXPECT_NE(session(), nullptr);
    EXPECT_EQ(director.fetchResource("FaxSession"), session());
    EXPECT_FALSE(fs::exists(root / "db/phonebook/user1.zdb"));
    EXPECT_TRUE(fs::is_empty(root / "db/phonebook/user"));
}

TEST_P(LanFaxLibrary, ALinkInPlaceOfThePhonebookIsRefused)
{
    // Anyone may drop a file into the users' folder: a link named like the user's phonebook is
    // neither opened nor written through.
    fs::create_directories(root / "db/phonebook/user");
    // The same mode the library gives this folder when it makes it itself.
    fs::permissions(root / "db/phonebook/user", fs::perms(01777));
    const fs::path target = root / "elsewhere";
    // The temporary stream closes at the end of the statement, so the four bytes are on disk
    // before the link is made and the library starts.
    std::ofstream(target) << "kept";
    fs::create_symlink(target, root / "db/phonebook/user/user1.zdb");
    load();
    auto entry = reinterpret_cast<int (*)()>(dlsym(library, "InitializeFaxComponent"));
    EXPECT_EQ(entry(), 0);
    EXPECT_NE(session(), nullptr);
    // Reading the target shows both halves of the refusal: it was neither emptied by an open for
    // writing nor filled with records.
    std::ifstream in(target);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "kept");
}

TEST_P(LanFaxLibrary, AWindowDefinitionWithoutSearchStatusGivesZero)
{
    // The definition the library hands the host, without the search status line.
    load();
    const auto* definition = static_cast<const char* const*>(dlsym(library, "pLanFaxXMLData"));
    ASSERT_NE(definition, nullptr);
    std::string text = *definition;
    const std::size_t at = text.find("Name=\"Search Status\"");
    ASSERT_NE(at, std::string::npos);
    // 20 is the length of Name="Search Status": 5 for Name=, 13 for the words and 2 for the
    // quotes. The shorter replacement is fine because the string closes the gap.
    text.replace(at, 20, "Name=\"Search Gone\"");
    // The library's pointer is about to be aimed at the buffer of text. It has to get its old
    // value back before text is destroyed at the end of the test.
    const char* saved = *definition;
    *const_cast<const char**>(definition) = text.c_str();
    // A fresh director holds no widgets from load(), so the status line that the first parse
    // created cannot be found in place of the missing one.
    ComponentDirector fresh;
    pDriverDirector = &fresh;
    auto entry = reinterpret_cast<int (*)()>(dlsym(library, "InitializeFaxComponent"));
    EXPECT_EQ(entry(), 0);
    *const_cast<const char**>(definition) = saved;
    // Restored before fresh goes out of scope, so the global never points at a destroyed director.
    pDriverDirector = &director;
}

TEST_P(LanFaxLibrary, Parameters)
{
    load();
    Solent5Fax* fax = session();
    const std::string cls = GetParam().session;
    // What the void* points to depends on the parameter's name: "flFaxCoverPage" uses a bool,
    // while "PDLMode" is set from text.
    auto getParameter = member<bool (*)(void*, char*, void*)>(cls, "getFaxParameter(char*, void*)");
    auto setParameter = member<bool (*)(void*, char*, void*)>(cls, "setFaxParameter(char*, void*)");
    // 77 is a marker: a refused name must leave the caller's variable as it was.
    int value = 77;
    EXPECT_FALSE(getParameter(fax, const_cast<char*>("PDLMode"), &value));
    EXPECT_EQ(value, 77);
    // Starts as true, so the false seen below can only have been written by the library.
    bool cover = true;
    EXPECT_TRUE(getParameter(fax, const_cast<char*>("flFaxCoverPage"), &cover));
    EXPECT_FALSE(cover);

    struct Case {
        const char* value;
        int mode;
        const char* prefix;
    };
    // The order matters. "PJL" comes again before "x", so the mode has to move from 2 to 1 for the
    // unknown value; straight after "DSC" a call that did nothing would pass as well.
    for (const Case& c : {Case{"PJL", 2, "@PJL COMMENT "}, Case{"DSC", 1, "%%"},
                          Case{"PJL", 2, "@PJL COMMENT "}, Case{"x", 1, "%%"}}) {
        EXPECT_TRUE(setParameter(fax, const_cast<char*>("PDLMode"), const_cast<char*>(c.value)));
        EXPECT_EQ(fax->pdlMode, c.mode) << c.value;
        EXPECT_EQ(fax->linePrefix, c.prefix) << c.value;
    }
    // cover is false since the read above. The next check shows that setting the cover page leaves
    // the mode at 1, where the last case put it.
    EXPECT_TRUE(setParameter(fax, const_cast<char*>("flFaxCoverPage"), &cover));
    EXPECT_EQ(fax->pdlMode, 1);
    EXPECT_FALSE(fax->coverPage);
}

TEST_P(LanFaxLibrary, RecipientsAndLists)
{
    load();
    Solent5FaxRecipient* sales = recipient("Sales", "(555) 123-4567");
    EXPECT_EQ(sales->cleansedFaxNumber(), "5551234567");
    // "Key" can be neither read nor set as recipient data. It is made from the name and the
    // number, as the XML below shows.
    EXPECT_EQ(get(sales, "Key"), nullptr);
    EXPECT_FALSE(set(sales, "Key", "x"));
    ASSERT_TRUE(set(sales, "RecipientEmail", ""));
    EXPECT_EQ(get(sales, "RecipientEmail"), nullptr);
    // The comma is the one mark treated differently: liblanfax keeps it and libKSTarn turns it
    // into a hyphen, while both drop parentheses, blanks and the inner hyphen.
    ASSERT_TRUE(set(sales, "RecipientFaxNumber", "9,(555) 123-4567"));
    EXPECT_EQ(sales->cleansedFaxNumber(), GetParam().dialedWithComma);
    // The letter prepares a clash of keys: "Sales" + "B5551234" and "SalesB" + "5551234" both give
    // "SalesB5551234".
    ASSERT_TRUE(set(sales, "RecipientFaxNumber", "B5551234"));

    std::string xml;
    ASSERT_TRUE(member<bool (*)(void*, std::string*)>(
        GetParam().recipient,
        "assembleXMLRecipientData(std::__cxx11::basic_string<char, std::char_traits<char>, "
        "std::allocator<char> >*)")(sales, &xml));
    // rfind with position 0 tries only the start of the text, so this is a test for a prefix.
    EXPECT_EQ(
        xml.rfind("      <Recipient Key=\"SalesB5551234\">\r\n         <Name>Sales</Name>\r\n", 0),
        0u);
    EXPECT_NE(xml.find("         <FaxNumber>B5551234</FaxNumber>\r\n"), std::string::npos);

    // A list: the first recipient whose name and number make the key wins.
    const std::string list = GetParam().list;
    // Built like a recipient: raw memory, then the constructor by its exported name. The matching
    // end is the destructor by name followed by operator delete.
    void* memory = ::operator new(sizeof(Solent5FaxRecipientList));
    member<void (*)(void*)>(list, list + "()")(memory);
    auto add = member<bool (*)(void*, void*)>(
        list, "addFaxRecipient(" + std::string(GetParam().recipient) + "*)");
    Solent5FaxRecipient* salesB = recipient("SalesB", "5551234");
    ASSERT_TRUE(add(memory, salesB));
    // A second recipient with the same key is accepted, and the size of 2 below counts both. Only
    // the lookup by key prefers the one added first.
    ASSERT_TRUE(add(memory, sales));
    const std::string stringRef =
        "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >&";
    auto byKey =
        member<void* (*)(void*, std::string&)>(list, "getFaxRecipientByKey(" + stringRef + ")");
    std::string key = "SalesB5551234";
    EXPECT_EQ(byKey(memory, key), salesB);

    // Appending an empty list: false, nothing changed.
    void* empty = ::operator new(sizeof(Solent5FaxRecipientList));
    member<void (*)(void*)>(list, list + "()")(empty);
    auto append = member<bool (*)(void*, void*)>(list, "appendRecipientList(" + list + "*)");
    auto size = member<int (*)(void*)>(list, "recipientListSize()");
    EXPECT_FALSE(append(memory, empty));
    EXPECT_EQ(size(memory), 2);
    // From here on sales and salesB are gone, since the list deletes what it removes. Neither
    // pointer may be used again.
    EXPECT_TRUE(member<bool (*)(void*)>(list, "removeAllFaxRecipients()")(memory));
    EXPECT_EQ(size(memory), 0);
    member<void (*)(void*)>(list, "~" + list + "()")(memory);
    member<void (*)(void*)>(list, "~" + list + "()")(empty);
    ::operator delete(memory);
    ::operator delete(empty);
}

TEST_P(LanFaxLibrary, RecordsOfUsersAndGroups)
{
    load();
    const fs::path book = root / "book.zdb";
    CorvaneLegacyDatabase database;
    ASSERT_TRUE(database.createDatabase(book.c_str(), CorvaneLegacyDatabase::TransportableType));
    ASSERT_TRUE(
        database.openDatabase(book.c_str(), std::ios::in | std::ios::out | std::ios::binary));

    const std::string cls = GetParam().recipient;
    auto store = member<bool (*)(void*, CorvaneLegacyDatabase*)>(
        cls, "serializeRecipientToDatabase(CorvaneLegacyDatabase*)");
    Solent5FaxRecipient* sales = recipient("Sales", "5551234");
    // A null database is answered with false and must not be dereferenced.
    EXPECT_FALSE(store(sales, nullptr));
    ASSERT_TRUE(store(sales, &database));

    auto setType = member<void (*)(void*, int)>(cls, "setRecipientType(int)");
    Solent5FaxRecipient* team = recipient("Team", "");
    // Type 2 makes the recipient a group. Its record then holds only the member list, with the
    // leading comma kept as given.
    setType(team, 2);
    ASSERT_TRUE(set(team, "GroupMemberList", ",uSales,uSupport"));
    ASSERT_TRUE(store(team, &database));
    Solent5FaxRecipient* none = recipient("None", "");
    setType(none, 2);
    // A group without members is stored all the same, with an empty line between its two marks.
    ASSERT_TRUE(store(none, &database));
    // The same object with type 3 is refused, so "gNone" appears only once among the records read
    // back.
    setType(none, 3);
    EXPECT_FALSE(store(none, &database));

    // A record the 16-bit lengths cannot hold is refused; the file keeps the others.
    Solent5FaxRecipient* huge = recipient("Huge", std::string(70000, '5').c_str());
    EXPECT_FALSE(store(huge, &database));

    // A second database object reads the file while the first is still open, which proves that the
    // records have reached the file itself.
    CorvaneLegacyDatabase reread;
    ASSERT_TRUE(reread.openDatabase(book.c_str(), std::ios::in | std::ios::binary));
    CorvaneLegacyDatabaseIterator records(&reread);
    std::vector<std::pair<std::string, std::string>> stored;
    // true starts at the first record, false moves on, and null ends the walk.
    for (LegacyDBRecord* r = records.getNextRecord(true); r != nullptr;
         r = records.getNextRecord(false)) {
        // A stored length may include a closing null, as the 17 in the phonebook test does.
        // strnlen drops it and never reads past the length when there is none.
        stored.emplace_back(std::string(r->key, strnlen(r->key, r->keyLength)),
                            std::string(r->value, strnlen(r->value, r->valueLength)));
    }
    // Records come back in the order they were stored. In a user's record the mailbox and other
    // fields that were never set are simply absent.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"uSales",
         ".susg\r\n0\r\n.eusg\r\n.snam\r\nSales\r\n.enam\r\n.sfxn\r\n5551234\r\n.efxn\r\n"},
        {"gTeam", ".sgen\r\n,uSales,uSupport\r\n.egen\r\n"},
        {"gNone", ".sgen\r\n\r\n.egen\r\n"},
    };
    EXPECT_EQ(stored, expected);
    // No list took these four, so the test still owns them and ends each by hand.
    for (Solent5FaxRecipient* r : {sales, team, none, huge}) {
        member<void (*)(void*)>(cls, "~" + cls + "()")(r);
        ::operator delete(r);
    }
}

TEST_P(LanFaxLibrary, CheckFaxInfoOpensTheFaxWindowWithoutRecipients)
{
    load();
    Solent5Fax* fax = session();
    auto check = member<bool (*)(void*)>(GetParam().session, "CheckFaxInfo()");
    EXPECT_FALSE(director.widget("Lan Fax Window")->visible);
    EXPECT_FALSE(check(fax));
    EXPECT_TRUE(director.widget("Lan Fax Window")->visible);
    // Starts at -1, so the 0 below shows that getProperty really wrote the page number.
    int page = -1;
    director.widget("Lan Fax TabSet")->getProperty("Value", nullptr, 0, nullptr, &page, nullptr);
    EXPECT_EQ(page, 0);

    auto add = member<bool (*)(void*, void*, bool)>(
        GetParam().session, "addFaxRecipient(" + std::string(GetParam().recipient) + "*, bool)");
    ASSERT_TRUE(add(fax, recipient("Sales", "5551234"), false));
    // Hidden by hand, so that a second opening would show. With one recipient the check has to
    // answer true and leave the window closed.
    director.widget("Lan Fax Window")->visible = false;
    EXPECT_TRUE(check(fax));
    EXPECT_FALSE(director.widget("Lan Fax Window")->visible);
}

// Exported by name though no window binds it: every recipient of the job goes, from the session
// and from the fax window's list.
TEST_P(LanFaxLibrary, RemovingAllRecipientsEmptiesTheJobsListAndItsView)
{
    load();
    Solent5Fax* fax = session();
    auto add = member<bool (*)(void*, void*, bool)>(
        GetParam().session, "addFaxRecipient(" + std::string(GetParam().recipient) + "*, bool)");
    ASSERT_TRUE(add(fax, recipient("Sales", "5551234"), false));
    ASSERT_TRUE(add(fax, recipient("Support", "5554321"), false));
    auto update = member<void (*)(void*, int)>(GetParam().session, "updatePBEntryList(int)");
    ASSERT_NE(update, nullptr);
    // Brings the session's recipients into the window's list. The two rows asserted next keep the
    // later 0 from passing on a list that was never filled.
    update(fax, 1);
    ASSERT_EQ(director.widget("LanFax Recipient List")->listRowCount(), 2);
    // A plain function without arguments, so it has to find the session and the window's list by
    // itself.
    auto removeAll = reinterpret_cast<void (*)()>(dlsym(library, "M40RemoveAllFaxRecipients"));
    ASSERT_NE(removeAll, nullptr);
    removeAll();
    EXPECT_EQ(director.widget("LanFax Recipient List")->listRowCount(), 0);
    // Nothing is left to send: the print road's check opens the fax window again.
    EXPECT_FALSE(member<bool (*)(void*)>(GetParam().session, "CheckFaxInfo()")(fax));
    EXPECT_TRUE(director.widget("Lan Fax Window")->visible);
}

// The names of a comma-framed list, in order.
std::vector<std::string> ListNames(const std::string& list)
{
    std::vector<std::string> names;
    std::istringstream in(list);
    // The commas at both ends leave no names behind: ",A,B," gives an empty piece, "A" and "B",
    // and the empty piece is dropped.
    for (std::string name; std::getline(in, name, ',');) {
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

void Walk(const GTKObject& widget, std::vector<std::string>& callbacks)
{
    const std::string callback = widget.attribute("AddCallback");
    // Only the part before the first hyphen is the function's name, so "Name-3" counts as "Name".
    // Without a hyphen find gives npos and substr keeps the whole text.
    if (!callback.empty()) callbacks.push_back(callback.substr(0, callback.find('-')));
    for (const GTKObject* child : widget.children()) Walk(*child, callbacks);
}

TEST_P(LanFaxLibrary, DescriptorAndExportList)
{
    load();
    // Reads an exported text variable. A missing symbol and a null pointer both give an empty
    // string, so the comparisons below fail without a crash.
    auto text = [this](const char* symbol) {
        const auto* datum = static_cast<const char* const*>(dlsym(library, symbol));
        return datum != nullptr && *datum != nullptr ? std::string(*datum) : std::string();
    };
    EXPECT_EQ(text("_CorvaneSODisplayName"), GetParam().displayName);
    EXPECT_EQ(text("_CorvaneSOVersion"), GetParam().version);
    // This symbol is the number itself and not a pointer to it, so one dereference is enough,
    // unlike the texts above.
    const auto* version = static_cast<const int*>(dlsym(library, "_lib_version"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(*version, 1);
    const std::vector<std::string> full = ListNames(GetParam().fullList);
    EXPECT_EQ(full.size(), GetParam().listed);
    // The list so far: names of the whole list in its order, each a function of the library.
    const std::vector<std::string> listed = ListNames(text("_CorvaneSOExportList"));
    ASSERT_FALSE(listed.empty());
    auto at = full.begin();
    for (const std::string& name : listed) {
        // Each search begins where the last name was found, so gaps are allowed but not a step
        // back: for a whole list A,B,C the list A,C passes and C,A fails at A. After a miss the
        // position stays at the end and the names that follow fail too.
        at = std::find(at, full.end(), name);
        EXPECT_NE(at, full.end()) << name << " is out of the list's order";
        EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
    }
}

TEST_P(LanFaxLibrary, TheFaxWindowsDefinition)
{
    load();
    struct Window {
        const char* name;
        const char* title;
        const char* width;
        const char* height;
        const char* close;
    };
    const Window expected[] = {
        {"Lan Fax Window", "Corvane LAN Fax Setup", "620", "475", "M40FaxDialogCancel"},
        {"LanFax Add Recipient Window", "Add Fax Recipient", "320", "445",
         "M40CancelFaxRecipientDialog"},
        {"LanFax Recipient Properties Window", "Fax Recipient", "320", "445", "M40RcptPropsClose"},
        {"LanFax Add Recipient Error Window", "Error!", "250", "100",
         "M40HideFaxRecipientErrorDialog"},
        {"Cover Sheet Setup Window", "Cover Sheet Setup", "320", "395",
         "M40FaxCoverSheetSetupDialogCancel"},
        {"Sender Information Window", "Sender Information", "320", "350",
         "M40FaxSenderSetupCancel"},
        {"Add Rcpt From PB Window", "Add From Phonebook", "620", "445",
         "M40AddRcptFromPBDialogCancel"},
        {"LDAP Info Dialog", "LDAP Information", "540", "505", "LDAPInfoClose"},
        {"LanFax Add Group Window", "Save to Personal Phonebook", "600", "330",
         "M40SaveGroupCancel"},
    };
    // Stops the test on a different count, since the loop below uses the index for both sequences.
    ASSERT_EQ(director.windows().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const GTKObject& window = *director.windows()[i];
        EXPECT_EQ(window.name(), expected[i].name);
        EXPECT_EQ(window.attribute("Title"), expected[i].title) << expected[i].name;
        EXPECT_EQ(window.attribute("Width"), expected[i].width) << expected[i].name;
        EXPECT_EQ(window.attribute("Height"), expected[i].height) << expected[i].name;
        EXPECT_EQ(window.attribute("AddCallback"), expected[i].close) << expected[i].name;
    }
    EXPECT_EQ(director.windows()[0]->attribute("Parent"), "Main Driver Window");
    auto items = [this](const char* widget) {
        std::string names;
        for (const GTKObject* item : director.widget(widget)->children()) {
            // The comma goes before every name but the first, which gives the same form as the
            // rows' resolutions and speeds.
            names += (names.empty() ? "" : ",") + item->name();
        }
        return names;
    };
    EXPECT_EQ(items("LanFax Resolution"), GetParam().resolutions);
    EXPECT_EQ(items("LanFax Send Speed"), GetParam().speeds);
    EXPECT_EQ(director.widget("LanFax Dialing Prefix Info")->attribute("SetMaximum"),
              GetParam().prefixMaximum);
    EXPECT_EQ(director.widget("LanFaxCreditCard Box")->attribute("Visibility"),
              GetParam().creditBox);
    EXPECT_EQ(director.widget("LanFax Recipients Help Button")->attribute("HelpTopic"),
              GetParam().helpTopic);

    // Every callback is the library's (its whole list), but the host's help and the properties
    // window's close, which no object defines.
    std::vector<std::string> callbacks;
    for (const GTKObject* window : director.windows()) Walk(*window, callbacks);
    const std::vector<std::string> full = ListNames(GetParam().fullList);
    // A set, because many widgets may share one callback and only the distinct names outside the
    // list matter.
    std::set<std::string> outside;
    for (const std::string& callback : callbacks) {
        if (std::find(full.begin(), full.end(), callback) == full.end()) outside.insert(callback);
    }
    EXPECT_EQ(outside,
              (std::set<std::string>{"M40RcptPropsClose", "ProcessPushButtonHelpInvocation"}));
}

std::string ReadFile(const fs::path& path)
{
    // Bytes are taken as they are, so "\r\n" and "\n" stay distinct in the comparison. A file that
    // cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fax job and the cover sheet as the library writes them through its exported members.
TEST_P(LanFaxLibrary, TheFaxJobAndTheCoverSheet)
{
    load();
    Solent5Fax* fax = session();
    auto add = member<bool (*)(void*, void*, bool)>(
        GetParam().session, "addFaxRecipient(" + std::string(GetParam().recipient) + "*, bool)");
    // The parentheses in the name test the quoting in the cover sheet, and those in the number
    // test the cleaning for the fax job.
    Solent5FaxRecipient* ann = recipient("Ann (North)", "(555) 123-4567");
    ASSERT_TRUE(set(ann, "RecipientMailbox", "12"));
    ASSERT_TRUE(add(fax, ann, false));
    // Prefix and cleaned number are joined in each library's own way: "9,5551234567" for liblanfax
    // and "9-5551234567" for libKSTarn.
    fax->dialingPrefix = "9";
    // Set for both libraries, but only libKSTarn's expected job contains "{33}".
    fax->sendSpeedCode = "{33}";

    // Writes one document and returns its bytes. The writer is closed before the file is read, so
    // that the text is complete on disk.
    auto write = [&](const char* member_, const char* file) {
        PostscriptPDLWriter writer;
        EXPECT_TRUE(writer.openPDLFile((root / file).string()));
        EXPECT_TRUE(member<bool (*)(void*, PostscriptPDLWriter*)>(GetParam().session, member_)(
            fax, &writer));
        EXPECT_TRUE(writer.closePDLFile());
        return ReadFile(root / file);
    };
    EXPECT_EQ(write("serializeFaxJob(PostscriptPDLWriter*)", "job"), GetParam().faxJob);
    EXPECT_FALSE(member<bool (*)(void*, PostscriptPDLWriter*)>(
        GetParam().session, "serializeFaxJob(PostscriptPDLWriter*)")(fax, nullptr));

    // The cover sheet: the library's own header and drawing program, rendered.
    EXPECT_NE(names.find("pM40CoverPageHeader"), names.end());
    EXPECT_NE(names.find("pM40CoverPageTrailer"), names.end());
    // Set before the sheet is written, because the recipient's name is looked for both in the
    // PostScript and on the rendered page.
    fax->showRecipients = true;
    const std::string page = write("serializeFaxCoverSheet(PostscriptPDLWriter*)", "cover.ps");
    // In the PostScript string the parentheses carry backslashes; on the rendered page below they
    // appear without them.
    EXPECT_NE(page.find("/RecipientName    (Ann \\(North\\))"), std::string::npos) << page;
    std::string failure;
    const std::string text = (root / "cover.txt").string();
    // Ghostscript runs the sheet and its txtwrite device writes out the text of the page. This
    // shows that the parts form a program that works, which a search in the source could not.
    ASSERT_TRUE(
        kest::RunProgram({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite",
                          "-sOutputFile=" + text, (root / "cover.ps").string()},
                         failure))
        << failure;
    const std::string shown = ReadFile(text);
    EXPECT_NE(shown.find("Fax Cover Sheet"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Ann (North)"), std::string::npos) << shown;
}

TEST_P(LanFaxLibrary, TheFaxWindowRunsUnderTheLibrarysProfile)
{
    load();
    const bool kstarn = std::string(GetParam().name) == "libKSTarn";
    // The host binds the windows' buttons to the library's functions of those names.
    for (const auto& [widget, callback] :
         {std::pair{"LanFax OK Button", "M40LanFaxDialogOk"},
          {"LanFax Remove Button", "M40RemoveFaxRecipientTest"},
          {"Sender Properties Button", "M40FaxSenderSetupInvoke"}}) {
        // Comparing addresses shows that the button is bound to this library's function and not to
        // another one of the same name.
        EXPECT_EQ(reinterpret_cast<void*>(director.widget(widget)->callback),
                  dlsym(library, callback))
            << widget;
    }
    // The properties window's close callback is bound to nothing: its close box hides it.
    EXPECT_EQ(director.widget("LanFax Recipient Properties Window")->callback, nullptr);

    // The window entry without a status session: libKSTarn switches the directory off.
    const char* entryName = kstarn ? "KSTInvokeFaxDialog" : "M40InvokeFaxDialog";
    // libKSTarn is entered through a function of its own, liblanfax through the M40 one. The two
    // differ visibly in the directory's status text and its info button.
    auto entry = reinterpret_cast<void (*)()>(dlsym(library, entryName));
    ASSERT_NE(entry, nullptr) << entryName;
    entry();
    EXPECT_TRUE(director.widget("Lan Fax Window")->visible);
    EXPECT_EQ(director.widget("LDAP PB Status")->text, kstarn ? "Unavailable" : "Enabled");
    EXPECT_EQ(director.widget("LDAP More Info Button")->visible, !kstarn);

    // OK: the speed code is libKSTarn's alone.
    director.widget("LanFax Send Speed")->value = 1;
    // The function takes its input from the widgets, so the value has to be set before the call.
    // Choice 1 becomes "{33}" in libKSTarn, while liblanfax leaves the code empty.
    reinterpret_cast<void (*)()>(dlsym(library, "M40LanFaxDialogOk"))();
    EXPECT_FALSE(director.widget("Lan Fax Window")->visible);
    EXPECT_EQ(session()->sendSpeedCode, kstarn ? "{33}" : "");
}

// The session's class name becomes the last part of each test's name, as in
// Both/LanFaxLibrary.Parameters/KSTarnFax. Such names must be unique and may hold only letters,
// digits and underscores, which a file path would break.
INSTANTIATE_TEST_SUITE_P(Both, LanFaxLibrary, ::testing::ValuesIn(kLibraries),
                         [](const auto& info) { return std::string(info.param.session); });

}  // namespace
