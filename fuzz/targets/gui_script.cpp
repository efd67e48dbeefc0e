// GUI scripts: the user's actions as the headless dialog reads and takes them (the script core
// both GUI layers share), over a small window with a menu, entries of each kind and their limits,
// a secret, a check box, a list, a dialog a callback opens and a popup that waits for its answer.
#include <features/FeatureAPI.h>
#include <features/FeatureXMLLoader.h>
#include <guikit/GuiDefinition.h>
#include <guikit/GuiSession.h>
#include <guikit/Transcript.h>
#include <xmlkit/ComponentDirector.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"

namespace {

// Plays each input as a script against a GuiSession built over the fixed features and window
// below. The definition is parsed once at start and shared by every session, while the features
// are loaded afresh for each input. The callbacks named in the definition resolve to the functions
// here, which work through the feature API and reach the running session through gSession. That
// pointer is set only after the session exists and cleared before it is destroyed.
const char* const kFeatures = R"xml(<FeatureDefinitions>
  <Feature FeatureType="MultiSelect" Name="JobType" DefaultValue="Normal">
    <Option Name="Normal"/><Option Name="Secure"/>
  </Feature>
  <Feature FeatureType="UIOnly" Name="SecureDialog" Visibility="False"/>
  <Feature FeatureType="TextEntry" Name="PassCode" Encrypted="True" MaxTextLength="8"
           TextValidationCharSet="0123456789"/>
  <Feature FeatureType="TextEntry" Name="Title" MaxTextLength="16"/>
  <Feature FeatureType="IntEntry" Name="Copies" IntMinValue="1" IntMaxValue="99" DefaultValue="1"/>
  <Feature FeatureType="FloatEntry" Name="Width" FloatMinValue="1" FloatMaxValue="20"
           DefaultValue="8.5"/>
  <Feature FeatureType="MultiSelect" Name="Staple" DefaultValue="StapleOff">
    <Option Name="StapleOff"/><Option Name="StapleOn"/>
  </Feature>
  <Feature FeatureType="UIOnly" Name="Print PushButton"/>
  <FeatureDynamicGroup Name="Recipients">
    <FeatureStaticGroup Name="RecipientRecord">
      <Feature FeatureType="TextEntry" Name="RecipientName"/>
      <Feature FeatureType="TextEntry" Name="RecipientPin" Encrypted="True"/>
    </FeatureStaticGroup>
  </FeatureDynamicGroup>
  <BaseFeatureInfo DefaultCallbackHandler="FuzzRefresh"/>
</FeatureDefinitions>
)xml";

// Every Feature named here is declared in kFeatures, and every callback name is one the resolver
// in LLVMFuzzerTestOneInput knows, so a rename has to be made in both places.
const char* const kDefinition =
    R"xml(<GUIDefinition Library="kestlib/libguikit.so" ChangeCallback="Change">
  <Window Id="Main" Title="Fuzz Printer">
    <Menu Feature="JobType" Label="Job Type" Callback="JobTypeSetup">
      <Item Option="Normal" Label="Normal print"/>
      <Item Option="Secure" Label="Secure print"/>
    </Menu>
    <Entry Feature="Copies" Label="Copies"/>
    <Entry Feature="Width" Label="Width"/>
    <Entry Feature="Title" Label="Title"/>
    <CheckBox Feature="Staple" Label="Staple"/>
    <ListBox Feature="Recipients" Label="Recipients">
      <Column Feature="RecipientName" Label="Name"/>
      <Column Feature="RecipientPin" Label="PIN"/>
    </ListBox>
    <Button Id="Print" Feature="Print PushButton" Label="Print" Callback="PrintPressed"/>
  </Window>
  <Dialog Id="Secure" Feature="SecureDialog" Title="Secure Print">
    <Entry Feature="PassCode" Label="Passcode"/>
    <Button Id="SecureOK" Label="OK" Callback="SecureOK"/>
  </Dialog>
</GUIDefinition>
)xml";

// Borrowed from the unique_ptr in LLVMFuzzerTestOneInput and null outside a script run, which is
// why the functions using it test it first.
kest::gui::GuiSession* gSession = nullptr;
// Allocated once, before ReadDefinition fills it, and kept for the life of the process.
kest::gui::GuiDefinition* gDefinition = nullptr;

// An edit is applied only when both widget and userData are given; the refresh follows either way,
// after the edit, so that it works on the new value.
int Change(void* widget, void* userData)
{
    if (widget != nullptr && userData != nullptr && gSession != nullptr)
        gSession->applyEdit(userData);
    if (gSession != nullptr) gSession->refresh();
    return 0;
}

void Answered(void*, int) {}

// Opens the secure dialog by making its feature visible. The value 1 fits Secure, the second
// option of JobType when counting from 0. Other values leave the dialog as it is; SecureOK is what
// hides it.
void JobTypeSetup()
{
    int jobType = 0;
    GetFeatureIntValue("JobType", "CurrentIntValue", jobType);
    if (jobType == 1) SetFeatureBoolValue("SecureDialog", "Visibility", true);
}

void SecureOK()
{
    std::string passcode;
    GetFeatureTextValue("PassCode", "CurrentTextValue", passcode);
    // Returning early leaves the dialog's feature visible: "123" brings the popup and keeps the
    // dialog, "1234" goes on to hide it.
    if (passcode.size() < 4) {
        if (gSession != nullptr)
            gSession->popup("Warning", "A passcode needs 4 digits", "", Answered);
        return;
    }
    SetFeatureBoolValue("SecureDialog", "Visibility", false);
}

void PrintPressed()
{
    SetFeatureTextValue("Title", "CurrentTextValue", "printed");
}

// Returning false makes the processing in LLVMFuzzerInitialize fail and abort, so the problems are
// printed first.
bool ReadDefinition(const XMLElement* root)
{
    std::vector<std::string> problems;
    if (kest::gui::ReadGuiDefinition(root, *gDefinition, problems)) return true;
    for (const std::string& problem : problems) std::fprintf(stderr, "fuzz: %s\n", problem.c_str());
    return false;
}

}  // namespace

// The features' update callback: what the main program's does for a dialog, a refresh.
extern "C" bool FuzzRefresh()
{
    // No session is set while the features are loaded or discarded, so a call at those times only
    // reports success.
    if (gSession != nullptr) gSession->refresh();
    return true;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    gDefinition = new kest::gui::GuiDefinition;
    if (!FetchComponentDirector()->processXMLText(kDefinition, ReadDefinition)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kest::DiscardMasterFeatureLists();
    // The feature text is constant, so a failure here cannot come from the input and aborts
    // instead of skipping it.
    if (!FetchComponentDirector()->processXMLText(kFeatures, FeatureXMLTagHandler)) std::abort();
    std::vector<std::string> problems;
    // The cast to void* drops the signatures: Change takes two pointers and returns int, the other
    // three take and return nothing. A new callback must have the form its place in the definition
    // is called with.
    const auto resolve = [](const std::string& name) -> void* {
        if (name == "Change") return reinterpret_cast<void*>(&Change);
        if (name == "JobTypeSetup") return reinterpret_cast<void*>(&JobTypeSetup);
        if (name == "SecureOK") return reinterpret_cast<void*>(&SecureOK);
        if (name == "PrintPressed") return reinterpret_cast<void*>(&PrintPressed);
        return nullptr;
    };
    std::unique_ptr<kest::gui::GuiSession> session =
        kest::gui::GuiSession::Create(*gDefinition, *GetMasterFeatureList(), resolve, problems);
    if (!session) std::abort();
    gSession = session.get();
    std::size_t written = 0;
    const kest::gui::Transcript transcript(
        [&written](std::string_view line) { written += line.size(); });
    // The transcript goes to a sink that only adds up line lengths, so a script's output is not
    // printed.
    session->run(std::string(kest::fuzz::AsText(data, size)), transcript);
    // Cleared first, so that a callback during the teardown finds no session. The session was
    // created over the master feature list, so it is destroyed before that list is discarded.
    gSession = nullptr;
    session.reset();
    kest::DiscardMasterFeatureLists();
    return 0;
}
