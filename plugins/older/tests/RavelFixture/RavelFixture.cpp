// A printer plugin over libRavelBase, for tests only: its GUI definition has the host load the
// host library and then libRavelBase ("GLOBAL_NOW", R3InitializeSNMPv3); without a window it
// prints through the library's R3PrintCallback, with one the script presses its Print button.
// It binds the library only through the host and finds its functions by name at the call.
#include <dlfcn.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

#include <string>

extern "C" {
const char* _CorvaneSOVersion = "1.0";
const char* _CorvaneSODisplayName = "Ravel Fixture Library";
const char* _CorvaneSOInitializeFunction = "InitializeProductPlugin";
int _lib_version = 1;
}

namespace {

const char* const kGui = R"(<XmlGuiDefinition Version="0.1">
  <SharedObjectLoad SharedObjectFilename="lib/libuikit" SharedObjectMode="GLOBAL_LAZY"/>
  <SharedObjectLoad SharedObjectFilename="lib/libRavelBase" SharedObjectMode="GLOBAL_NOW"
    PostInitializeFunction="R3InitializeSNMPv3"/>
  <BaseSNMPSettings SNMPVersion="3" BiDiAccount="bidiuser" BiDiPassPhrase="" BiDiPrivacyPhrase=""/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.1"/>
  <WindowFrame Name="Main Driver Window" Title="Ravel">
    <FixedContainer Name="MainFixed">
      <EventPicture Name="Device Mimic" MouseInCallback="JustInTimeBidi"/>
      <Picture Name="BiDi Logo" Visibility="false"/>
      <ComboBoxMain Name="JobType" AddCallback="JobTypeSetCallback">
        <ComboBoxItem Name="Normal" Text="Normal"/><ComboBoxItem Name="Secure" Text="Secure"/>
        <ComboBoxItem Name="Proof" Text="Proof"/><ComboBoxItem Name="Saved" Text="Saved"/>
        <ComboBoxItem Name="Personal" Text="Personal"/>
        <ComboBoxItem Name="PersonalSaved" Text="Personal Saved"/>
      </ComboBoxMain>
      <Button Name="Print Button" AddCallback="PrintButtonInvocation"/>
    </FixedContainer>
  </WindowFrame>
  <DialogWindow Name="SecureDialog">
    <TextEntry Name="PassCode" Text=""/><TextEntry Name="ConfirmPass" Text=""/>
    <Button Name="Secure Ok Button" AddCallback="DefaultDialogCallback"/>
    <Button Name="Secure Cancel" AddCallback="DefaultDialogCallback"/>
  </DialogWindow>
  <DriverFeature Key="QelPaperSize" CurrentOption="Letter">
    <DriverOption Key="Letter" Code="&lt;&lt; /MediaClass corvane$MediaClass /PageSize [612 792] &gt;&gt; setpagedevice"/>
  </DriverFeature>
</XmlGuiDefinition>)";

const char* const kFeatures = R"(<PrintDriver Version="0.1"><DocumentProperties><QelFeatures>
 <Feature Keyword="JobType" Default="Normal"><Select Type="Static">
   <Option Keyword="Normal" Value="0"/><Option Keyword="Secure" Value="1"/>
   <Option Keyword="Proof" Value="2"/><Option Keyword="Saved" Value="3"/>
   <Option Keyword="Personal" Value="4"/><Option Keyword="PersonalSaved" Value="5"/></Select>
 </Feature>
 <Feature Keyword="Copies" Default="1"><Spin Min="1" Max="999"/></Feature>
</QelFeatures></DocumentProperties><Constraints/></PrintDriver>)";

// A function of the library by its (typed) name; null when no loaded object has it.
template <typename Function>
Function Library(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace

extern "C" bool InitializeProductPlugin(GlobalDriverInfo* info)
{
    if (pDriverDirector == nullptr || !pDriverDirector->parseXMLBuffer(kGui)) return false;
    static QelGtkObject qel;
    if (qel.parseQelGuiFile(kFeatures) == 0) return false;
    if (auto load = Library<void (*)()>("LoadQueueSettings")) load();
    if (!ProcessCommandLineOptions(info->getReqOptList())) {
        info->setOptionsRefused(true);
        return false;
    }
    if (auto state = Library<void (*)(const char*)>("SetDriverState")) state(nullptr);
    if (info->isGUIAvailable()) return true;
    int jobType = 0;
    GetFeatureOptValue("JobType", &jobType);
    auto print = Library<void (*)(int)>("_Z15R3PrintCallbacki");
    if (print == nullptr) return false;
    print(jobType);
    return false;
}
