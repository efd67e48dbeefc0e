// A thin multifunction plugin over libOpalisProBase, for tests only: its GUI definition has the
// host load the host library, then libOpalisProBase (M40Initialize) and liblanfax
// (InitializeFaxComponent), as the multifunction plugins with LAN fax do. It defines the fax
// session's pointer and the printer status session's (which libstatuskit keeps in those plugins),
// and the features liblanfax's fax window sets, and binds the libraries only through the host.
// Without a window it prints through the library's MainPrint; with one the script presses Print.
#include <dlfcn.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

// Two XML texts and one entry point make up a plugin that the host can drive with or without a
// window. The host finds the entry point through the exported name strings, and the entry point
// parses the window text first and the feature text second, then applies the command line's
// options. With a window it returns and leaves the work to the callbacks that the window text
// names; without one it reads the job type and prints at once. The order matters: the print
// routine comes from a library that the window text loads, and the job type from the feature text.
class BaseBiDiSession;

extern "C" {
// These strings are variables with C linkage, so a lookup by name yields the address of the
// pointer, not of the characters. Keep the pointers themselves non-const: at namespace scope a
// const pointer would get internal linkage and no longer be exported.
const char* _CorvaneSOVersion = "1.0";
const char* _CorvaneSODisplayName = "Multifunction Fixture Library";
// Must spell the entry point below exactly. The compiler does not connect the two, so renaming the
// function alone still builds.
const char* _CorvaneSOInitializeFunction = "InitializeProductPlugin";
int _lib_version = 1;
// An untyped pointer is enough because nothing here looks into the session. It starts null and no
// code in this file sets it.
void* pFaxSession = nullptr;
// Starts null too, and is only declared as a pointer, so the class stays incomplete here. While it
// is null, the library's tray tooltip leaves the picture's text unchanged.
BaseBiDiSession* pBiDi = nullptr;
// How often the paper status item opened the plugin's advanced paper dialog.
int advPaperDialogOpened = 0;
}

namespace {

// Callbacks and widgets are tied to the libraries by name only, so a misspelt one is not caught
// when this compiles. The three trays are the last number of each OID, and each section lists them
// in the same order, 1 to 3: the second entries of the name, size, media and colour sections
// together describe tray 2. The items of a combo box follow the option values in the feature text
// below, so Delay is the fourth item and has value 3. The raw string ends at the first closing
// parenthesis followed by a double quote, so a Text value such as "Size (mm)" would cut it short.
const char* const kGui = R"(<XmlGuiDefinition Version="0.1">
  <SharedObjectLoad SharedObjectFilename="lib/libuikit" SharedObjectMode="GLOBAL_LAZY"/>
  <SharedObjectLoad SharedObjectFilename="lib/libOpalisProBase" SharedObjectMode="GLOBAL_LAZY"
    PostInitializeFunction="M40Initialize"/>
  <SharedObjectLoad SharedObjectFilename="lib/liblanfax" SharedObjectMode="GLOBAL_LAZY"
    PostInitializeFunction="InitializeFaxComponent"/>
  <BaseSNMPSettings SNMPVersion="2"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.1"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.2"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaColor" OIDValue="1.3.6.1.2.1.43.8.2.1.22.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaColor" OIDValue="1.3.6.1.2.1.43.8.2.1.22.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaColor" OIDValue="1.3.6.1.2.1.43.8.2.1.22.1.3"/>
  <WindowFrame Name="Main Driver Window" Title="Multifunction">
    <FixedContainer Name="MainFixed">
      <EventPicture Name="Device Mimic" MouseInCallback="JustInTimeBidi"/>
      <PopupMenu Name="Device Menu">
        <PopupMenuItem Name="Paper In Device Menu Item" Text="Paper In Device" Visibility="false"/>
        <SeparatorMenuItem Name="Second Separator" Visibility="false"/>
        <SubPopupMenu Name="PID Submenu"/>
      </PopupMenu>
      <ComboBoxMain Name="JobType" AddCallback="JobTypeSetCallback">
        <ComboBoxItem Name="Normal" Text="Normal"/><ComboBoxItem Name="Secure" Text="Secure"/>
        <ComboBoxItem Name="Proof" Text="Proof"/><ComboBoxItem Name="Delay" Text="Delay"/>
        <ComboBoxItem Name="FaxV1" Text="LAN Fax"/><ComboBoxItem Name="Saved" Text="Saved"/>
      </ComboBoxMain>
      <Button Name="Print Button" AddCallback="PrintButtonInvocation"/>
      <Button Name="Fax Button" AddCallback="M40InvokeFaxDialog"/>
    </FixedContainer>
    <FixedContainer Name="Accounting Setup Fixed">
      <ComboBoxMain Name="JBAEnabled" AddCallback="CheckAccountingSystem">
        <ComboBoxItem Name="NoJBA" Text="None"/>
        <ComboBoxItem Name="StandardAccounting" Text="Standard"/>
        <ComboBoxItem Name="NetworkAccounting" Text="Network"/>
      </ComboBoxMain>
      <RadioButton Name="AcctPrompt">
        <RadioButtonItem Name="PromptforEveryJob" Text="Prompt" AddCallback="SwapJBAPromptInfoBoxes"/>
        <RadioButtonItem Name="DefAcctCodes" Text="Defaults" AddCallback="SwapJBADefInfoBoxes"/>
      </RadioButton>
      <Label Name="DefUserIDLabel" Text="Default User ID:"/>
      <TextEntry Name="DefUserID" Text="" SetMaximum="32"/>
      <Label Name="DefAcctLabel" Text="Default Account ID:"/>
      <TextEntry Name="DefAcctID" Text="" SetMaximum="32"/>
      <Label Name="DefAcctTypeLabel" Text="Account Type:"/>
      <ComboBoxMain Name="DefAcctType">
        <ComboBoxItem Name="JBADefUser" Text="User"/>
        <ComboBoxItem Name="JBADefGeneral" Text="General"/>
        <ComboBoxItem Name="JBADefGroup" Text="Group"/>
      </ComboBoxMain>
      <CheckBox Name="SaveAcctCodes" Text="Save codes"/>
      <CheckBox Name="ConcealUserID" Text="Conceal user ID" AddCallback="CheckAccountingSystem"/>
      <CheckBox Name="ConcealAccount" Text="Conceal account" AddCallback="CheckAccountingSystem"/>
    </FixedContainer>
  </WindowFrame>
  <DialogWindow Name="SecureDialog" Title="Secure Print" Visibility="false">
    <TextEntry Name="PassCode" Text="" SetMaximum="12" EncryptText="true"/>
    <TextEntry Name="ConfirmPass" Text="" SetMaximum="12" EncryptText="true"/>
    <Button Name="Secure Ok Button" AddCallback="SecureDialogOk"/>
    <Button Name="Secure Cancel Button" AddCallback="SecureDialogCancel"/>
    <Button Name="Secure Help Button" AddCallback="HelpSecureCB"/>
  </DialogWindow>
  <DialogWindow Name="Delay Dialog" Title="Delayed Print" Visibility="false">
    <TextEntry Name="PKeyDelayHr" Text="12"/>
    <TextEntry Name="PKeyDelayMin" Text="0"/>
    <ComboBoxMain Name="PrintAmpm">
      <ComboBoxItem Name="PrintAM" Text="AM"/><ComboBoxItem Name="PrintPM" Text="PM"/>
    </ComboBoxMain>
    <Button Name="Delay Ok Button" AddCallback="DialogOkDelayCB"/>
    <Button Name="Delay Cancel Button" AddCallback="CancelDelayCB"/>
    <Button Name="Delay Help Button" AddCallback="HelpDelayCB"/>
  </DialogWindow>
  <DialogWindow Name="SavedJobType Dialog" Title="Saved Job" Visibility="false">
    <TextEntry Name="SavedFilename" Text="" SetMaximum="40"/>
  </DialogWindow>
  <DialogWindow Name="CorvaneJBADialog" Title="Corvane Standard Accounting" Visibility="false"
    AddCallback="JBACancelCallback">
    <FixedContainer Name="CorvaneJBAStdFixed">
      <TextEntry Name="JBAStdUserID" Text="" SetMaximum="32" EncryptText="true"
        AddCallback="CheckJBAOKButton"/>
      <TextEntry Name="JBAStdAccountID" Text="" SetMaximum="32" EncryptText="true"/>
    </FixedContainer>
    <FixedContainer Name="CorvaneJBAReckonerFixed">
      <TextEntry Name="JBAAudUserID" Text="" SetMaximum="32" EncryptText="true"
        AddCallback="CheckJBAOKButton"/>
      <TextEntry Name="JBAAudAccountID" Text="" SetMaximum="32" EncryptText="true"/>
      <ComboBoxMain Name="JBAAudAcctType" AddCallback="JBAAudAcctTypeSet">
        <ComboBoxItem Name="JBAAudUser" Text="User"/>
        <ComboBoxItem Name="JBAAudGeneral" Text="General"/>
        <ComboBoxItem Name="JBAAudGroup" Text="Group"/>
      </ComboBoxMain>
    </FixedContainer>
    <Button Name="JBA Ok Button" AddCallback="JBAValidateAcctCodes"/>
  </DialogWindow>
  <DialogWindow Name="SecureDialog Error Window" Title="Error" Visibility="false">
    <Label Name="SecureDialog Error Label" Text=""/>
  </DialogWindow>
</XmlGuiDefinition>)";

// Values are not always in the order one would expect: for the fax resolution Superfine is 1 and
// Fine is 2, and for the confirmation sheet 0 means print it while for the cover sheet 0 means
// none. Features without a Select or Spin, such as the user and account IDs, list no options and
// no default. The LanFax and SendAt features have no widget in the window text above. A job type
// added here needs its combo box item at the same position there.
const char* const kFeatures = R"(<PrintDriver Version="0.1"><DocumentProperties><QelFeatures>
 <Feature Keyword="JobType" Default="Normal"><Select Type="Static">
   <Option Keyword="Normal" Value="0"/><Option Keyword="Secure" Value="1"/>
   <Option Keyword="Proof" Value="2"/><Option Keyword="Delay" Value="3"/>
   <Option Keyword="FaxV1" Value="4"/><Option Keyword="Saved" Value="5"/></Select>
 </Feature>
 <Feature Keyword="JBAEnabled" Default="NoJBA"><Select Type="Static">
   <Option Keyword="NoJBA" Value="0"/><Option Keyword="StandardAccounting" Value="1"/>
   <Option Keyword="NetworkAccounting" Value="2"/></Select></Feature>
 <Feature Keyword="AcctPrompt" Default="PromptforEveryJob"><Select Type="Static">
   <Option Keyword="PromptforEveryJob" Value="0"/><Option Keyword="DefAcctCodes" Value="1"/>
 </Select></Feature>
 <Feature Keyword="DefAcctType" Default="JBADefUser"><Select Type="Static">
   <Option Keyword="JBADefUser" Value="0"/><Option Keyword="JBADefGeneral" Value="1"/>
   <Option Keyword="JBADefGroup" Value="2"/></Select></Feature>
 <Feature Keyword="ConcealUserID" Default="False"><Select Type="Static">
   <Option Keyword="False" Value="0"/><Option Keyword="True" Value="1"/></Select></Feature>
 <Feature Keyword="ConcealAccount" Default="False"><Select Type="Static">
   <Option Keyword="False" Value="0"/><Option Keyword="True" Value="1"/></Select></Feature>
 <Feature Keyword="JBAAudAcctType" Default="JBAAudUser"><Select Type="Static">
   <Option Keyword="JBAAudUser" Value="0"/><Option Keyword="JBAAudGeneral" Value="1"/>
   <Option Keyword="JBAAudGroup" Value="2"/></Select></Feature>
 <Feature Keyword="PrintAmpm" Default="PrintAM"><Select Type="Static">
   <Option Keyword="PrintAM" Value="0"/><Option Keyword="PrintPM" Value="1"/></Select></Feature>
 <Feature Keyword="DefUserID"/><Feature Keyword="DefAcctID"/>
 <Feature Keyword="JBAStdUserID"/><Feature Keyword="JBAStdAccountID"/>
 <Feature Keyword="JBAAudUserID"/><Feature Keyword="JBAAudAccountID"/>
 <Feature Keyword="Copies" Default="1"><Spin Min="1" Max="999"/></Feature>
 <Feature Keyword="LanFax Cover Sheet Option" Default="LanFax No Cover Sheet">
   <Select Type="Static"><Option Keyword="LanFax No Cover Sheet" Value="0"/>
   <Option Keyword="LanFax Cover Sheet" Value="1"/></Select></Feature>
 <Feature Keyword="LanFaxConfSheet" Default="LanFax Print Conf Sheet"><Select Type="Static">
   <Option Keyword="LanFax Print Conf Sheet" Value="0"/>
   <Option Keyword="LanFax No Conf Sheet" Value="1"/></Select></Feature>
 <Feature Keyword="LanFax Send Speed" Default="4800"><Select Type="Static">
   <Option Keyword="4800" Value="0"/><Option Keyword="14.4" Value="1"/>
   <Option Keyword="Super G3" Value="2"/></Select></Feature>
 <Feature Keyword="LanFax Resolution" Default="Standard"><Select Type="Static">
   <Option Keyword="Standard" Value="0"/><Option Keyword="Superfine" Value="1"/>
   <Option Keyword="Fine" Value="2"/></Select></Feature>
 <Feature Keyword="LanFax Send Time" Default="LanFax Send Now"><Select Type="Static">
   <Option Keyword="LanFax Send Now" Value="0"/><Option Keyword="LanFax Send At" Value="1"/>
 </Select></Feature>
 <Feature Keyword="SendAtHr" Default="12"><Spin Min="1" Max="12"/></Feature>
 <Feature Keyword="SendAtMin" Default="0"><Spin Min="0" Max="59"/></Feature>
 <Feature Keyword="SendAtAmPm" Default="SendAm"><Select Type="Static">
   <Option Keyword="SendAm" Value="0"/><Option Keyword="SendPm" Value="1"/></Select></Feature>
 <Feature Keyword="LanFax Dialing Prefix" Default="DialingPrefixOff"><Select Type="Static">
   <Option Keyword="DialingPrefixOff" Value="0"/><Option Keyword="DialingPrefixOn" Value="1"/>
 </Select></Feature>
 <Feature Keyword="LanFax Dialing Prefix Info"/>
 <Feature Keyword="LanFax Credit Card" Default="CreditCardOff"><Select Type="Static">
   <Option Keyword="CreditCardOff" Value="0"/><Option Keyword="CreditCardOn" Value="1"/>
 </Select></Feature>
 <Feature Keyword="LanFax Credit Card Info"/>
 <Feature Keyword="LanFax Cover Sheet Notes"/>
</QelFeatures></DocumentProperties><Constraints/></PrintDriver>)";

}  // namespace

extern "C" {

// True is returned only when a window is to be shown. False covers a failed parse, refused
// options, a missing print routine and also a finished print without a window, so it does not by
// itself mean failure.
bool InitializeProductPlugin(GlobalDriverInfo* info)
{
    // The null test has to come first, as the parse is called through that pointer. Parsing also
    // loads the libraries, which is why it precedes everything that relies on them.
    if (pDriverDirector == nullptr || !pDriverDirector->parseXMLBuffer(kGui)) return false;
    // Static, because in a windowed run the features must outlive this call. It is built when
    // control first gets here, after the window text has been parsed, and a second call would
    // parse into the same object.
    static QelGtkObject qel;
    // Zero is the failure result here, and the argument is the XML text itself rather than a path.
    if (qel.parseQelGuiFile(kFeatures) == 0) return false;
    // Runs after the feature text is parsed, so the features exist by the time options are
    // applied, and before the window check, so bad options end a windowed start as well.
    if (!ProcessCommandLineOptions(info->getReqOptList())) {
        // Since the other early exits return false too, this flag is what sets a refusal apart
        // from them.
        info->setOptionsRefused(true);
        return false;
    }
    // From here on a windowed run prints through the Print Button's callback, not through the code
    // below.
    if (info->isGUIAvailable()) return true;
    // Zero is the value of Normal, the feature's default, so the variable holds a valid job type
    // even if the lookup writes nothing.
    int jobType = 0;
    // Read after the options so that it reflects them: with Secure selected the value is 1, and
    // the call below becomes print(1).
    GetFeatureOptValue("JobType", &jobType);
    // The library's print road, found by its typed name at the call.
    auto print = reinterpret_cast<void (*)(int)>(dlsym(RTLD_DEFAULT, "_Z9MainPrinti"));
    // A lookup by string fails at run time, not at link time. The name encodes MainPrint taking
    // one int, so a changed parameter list would end here with nothing printed. The return type is
    // not part of the name, so a change there would go unnoticed.
    if (print == nullptr) return false;
    print(jobType);
    // The job is done and there is no window to run, hence false even after printing.
    return false;
}

// The paper status item's handler: the plugin's advanced paper dialog.
void InvokeAdvPaperDialog()
{
    // Only counts, and opens nothing. The count is never reset here, so a reader that wants the
    // calls of one step has to compare it with the value before that step.
    ++advPaperDialogOpened;
}

}  // extern "C"
