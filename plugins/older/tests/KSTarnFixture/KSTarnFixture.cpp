// A thin multifunction plugin over libKSTarn, for tests only: its GUI definition has the host load
// the host library and then libKSTarn ("GLOBAL_LAZY", KSTInitialize), as the plugins over the
// library do. It carries the widgets and features the library's callbacks read, the booklet
// dialog's list and the two booklet routines the library calls by name (shared/paper), and the
// fax session's and the printer status session's pointers.
#include <uikit/Features.h>
#include <uikit/Host.h>

// Describes a small driver window, its dialogs and its print features as two XML texts, and
// exports them beside the pointers libKSTarn works with. There are two ways in:
// InitializeProductPlugin parses both texts and then the command line, while the library test
// opens the plugin, looks the texts up by name and parses them itself. Either way the window text
// goes first, as parsing it loads the libraries. The parts are tied together by spelling alone: a
// callback names a library function, and a feature shares its keyword with the widget that shows
// it. BaseBiDiSession is only pointed to, so its declaration is enough.
class BaseBiDiSession;

extern "C" {
// C linkage keeps these names unmangled, so that dlsym finds them as spelled. What it returns is
// the address of the pointer, not of the text, so a reader has to dereference once more, as the
// test's data<const char*> calls do.
const char* _CorvaneSOVersion = "1.0";
const char* _CorvaneSODisplayName = "KSTarn Fixture Library";
// This must stay equal to the name of the function at the end of the file. It is only a string, so
// the compiler will not notice if one is renamed without the other.
const char* _CorvaneSOInitializeFunction = "InitializeProductPlugin";
int _lib_version = 1;
// Starts null and is filled while the window definition is parsed: KSTInitialize runs then, and
// the test afterwards finds here the same pointer that the host holds as its "FaxSession"
// resource. The test opens the plugin with RTLD_GLOBAL before it parses, which makes this symbol
// visible to the library loaded after it.
void* pFaxSession = nullptr;
// The printer status session the tray tooltip reads (null while status is off).
BaseBiDiSession* pBiDi = nullptr;
// The names are feature keywords from the definition below, with a comma before and after each.
// The test saves the current values of these features before it changes the dialog, and Cancel
// puts them back: BookletFinishing changed to BookletFold returns to BookletFoldStaple, and
// N-UpOutlines from True to False. A keyword misspelled here would no longer match its feature.
const char* BookletDialogFeatureList =
    ",N-UpOutlines,GutterValue,CreepValue,FitNewPaperSize,BookletFinishing,";
}

// The definitions, exported so that a test's own host can build them as the entry does.
extern "C" {
// The libraries stand first, the host library before libKSTarn. The order of a combo box's items
// matters, since a widget's value is the item's position from 0: SelectNupRadio4 leaves NUpSetting
// at 2, the place of Nup4, and the test sets 4 to choose Nup9. Nup1Button starts insensitive
// because one page per sheet is the default. Item texts are test data too, as the summaries are
// built from them: "- A4&#13;- Tray 1&#13;". The raw string ends at the first closing parenthesis
// followed by a quote, so no attribute value may end in a parenthesis.
const char* pKSTarnFixtureGui = R"(<XmlGuiDefinition Version="0.1">
  <SharedObjectLoad SharedObjectFilename="lib/libuikit" SharedObjectMode="GLOBAL_LAZY"/>
  <SharedObjectLoad SharedObjectFilename="lib/libKSTarn" SharedObjectMode="GLOBAL_LAZY"
    PostInitializeFunction="KSTInitialize"/>
  <BaseSNMPSettings SNMPVersion="2"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaColor" OIDValue="1.3.6.1.2.1.43.8.2.1.21.1.1"/>
  <WindowFrame Name="Main Driver Window" Title="KSTarn Fixture">
    <FixedContainer Name="MainFixed">
      <EventPicture Name="Device Mimic" MouseInCallback="JustInTimeBidi"/>
      <Button Name="Printer Status Button" AddCallback="InvokeBiDiStatus"/>
      <Button Name="Fax Button" AddCallback="KSTInvokeFaxDialog"/>
      <Label Name="Main Media Summary" Text=""/>
      <Label Name="Transparency Separators Summary" Text=""/>
      <Label Name="BookletFinishing Summary" Text=""/>
      <Label Name="AdvPaperSize Label" Text="Size"/>
      <ComboBoxMain Name="AdvPaperSize" AddCallback="UpdateAdvPaperSizeSummary">
        <ComboBoxItem Name="AdvLetter" Text="Letter"/><ComboBoxItem Name="AdvA4" Text="A4"/>
        <ComboBoxItem Name="AdvA3" Text="A3"/><ComboBoxItem Name="AdvLegal" Text="Legal"/>
      </ComboBoxMain>
      <ComboBoxMain Name="AdvPaperTray" AddCallback="UpdateAdvPaperSummaryViaComboBox">
        <ComboBoxItem Name="AdvAutoSelect" Text="Auto Select"/>
        <ComboBoxItem Name="AdvTray1" Text="Tray 1"/>
      </ComboBoxMain>
      <ComboBoxMain Name="PKeyMediaColor" AddCallback="UpdateAdvPaperSummaryViaDropList">
        <ComboBoxItem Name="MCWhite" Text="White"/><ComboBoxItem Name="MCYellow" Text="Yellow"/>
      </ComboBoxMain>
      <Label Name="AdvPaperType Label" Text="Type"/>
      <ComboBoxMain Name="AdvPaperType" AddCallback="UpdateAdvPaperSummaryViaDropList">
        <ComboBoxItem Name="AdvPlain" Text="Plain"/><ComboBoxItem Name="AdvBond" Text="Bond"/>
      </ComboBoxMain>
      <Label Name="SeparatorColor Label" Text="Color"/>
      <ComboBoxMain Name="SeparatorColor" AddCallback="UpdateTransparencySeparatorPaperSummary">
        <ComboBoxItem Name="SCBlue" Text="Blue"/><ComboBoxItem Name="SCWhite" Text="White"/>
      </ComboBoxMain>
      <ComboBoxMain Name="JobType" AddCallback="SelectedFaxJobtype">
        <ComboBoxItem Name="Normal" Text="Normal"/><ComboBoxItem Name="Secure" Text="Secure"/>
        <ComboBoxItem Name="Delay" Text="Delay"/><ComboBoxItem Name="Saved" Text="Saved"/>
        <ComboBoxItem Name="FaxV1" Text="Fax"/><ComboBoxItem Name="Fax" Text="Fax Alone"/>
      </ComboBoxMain>
      <Button Name="Nup1Button" AddCallback="SelectNupRadio1" Sensitivity="false"/>
      <Button Name="Nup2Button" AddCallback="SelectNupRadio2"/>
      <Button Name="Nup4Button" AddCallback="SelectNupRadio4"/>
      <Button Name="Nup6Button" AddCallback="SelectNupRadio6"/>
      <Button Name="Nup9Button" AddCallback="SelectNupRadio9"/>
      <Button Name="Nup16Button" AddCallback="SelectNupRadio16"/>
      <Button Name="Pages Per Sheet Button" AddCallback="SelectPagesPerSheet"/>
      <Button Name="Booklet Layout Button" AddCallback="SelectBookletLayout"/>
      <ComboBoxMain Name="NUpSetting" AddCallback="NUpSettingChanged">
        <ComboBoxItem Name="Nup1" Text="1"/><ComboBoxItem Name="Nup2" Text="2"/>
        <ComboBoxItem Name="Nup4" Text="4"/><ComboBoxItem Name="Nup6" Text="6"/>
        <ComboBoxItem Name="Nup9" Text="9"/><ComboBoxItem Name="Nup16" Text="16"/>
        <ComboBoxItem Name="NupBkLet" Text="Booklet"/>
      </ComboBoxMain>
      <ComboBoxMain Name="PKeyStapleVisible">
        <ComboBoxItem Name="StapleNone" Text="No Staple"/>
        <ComboBoxItem Name="Staple1" Text="1 Staple"/>
      </ComboBoxMain>
      <ComboBoxMain Name="FinishingSelection Menu">
        <ComboBoxItem Name="FinishingSummary" Text="Summary"/>
        <ComboBoxItem Name="FinishingBooklet" Text="Booklet"/>
      </ComboBoxMain>
    </FixedContainer>
  </WindowFrame>
  <DialogWindow Name="SecureDialog">
    <TextEntry Name="PassCode" Text=""/><TextEntry Name="ConfirmPass" Text=""/>
    <Button Name="Secure Ok Button" AddCallback="SecureDialogOk"/>
    <Button Name="Secure Cancel" AddCallback="SecureDialogCancel"/>
    <Button Name="Secure Help" AddCallback="HelpSecureCB"/>
  </DialogWindow>
  <DialogWindow Name="SavedJobType Dialog">
    <ComboBoxMain Name="SaveSecureJob">
      <ComboBoxItem Name="SaveOpen" Text="Open"/><ComboBoxItem Name="SaveSecure" Text="Secure"/>
    </ComboBoxMain>
    <TextEntry Name="SecureSavedPassCode" Text=""/>
    <TextEntry Name="SecureSavedConfirmPass" Text=""/>
    <Button Name="Saved Ok Button" AddCallback="SavedJobDialogOk"/>
    <Button Name="Saved Cancel Button" AddCallback="SavedJobDialogCancel"/>
  </DialogWindow>
  <DialogWindow Name="Delay Dialog">
    <TextEntry Name="PKeyDelayHr" Text=""/><TextEntry Name="PKeyDelayMin" Text=""/>
    <ComboBoxMain Name="PrintAmpm">
      <ComboBoxItem Name="AmPrint" Text="AM"/><ComboBoxItem Name="PmPrint" Text="PM"/>
    </ComboBoxMain>
    <Button Name="Delay Ok Button" AddCallback="DialogOkDelayCB"/>
    <Button Name="Delay Cancel Button" AddCallback="CancelDelayCB"/>
    <Button Name="Delay Help Button" AddCallback="HelpDelayCB"/>
  </DialogWindow>
  <DialogWindow Name="BookletOptionsDialog">
    <ComboBoxMain Name="N-UpOutlines">
      <ComboBoxItem Name="False" Text="Off"/><ComboBoxItem Name="True" Text="On"/>
    </ComboBoxMain>
    <SpinBox Name="GutterValue"/><SpinBox Name="CreepValue"/>
    <ComboBoxMain Name="FitNewPaperSize">
      <ComboBoxItem Name="FitNewPaperSizeOff" Text="Off"/>
      <ComboBoxItem Name="FitNewPaperSizeA4" Text="A4"/>
      <ComboBoxItem Name="FitNewPaperSizeTabloid" Text="Tabloid"/>
      <ComboBoxItem Name="FitNewPaperSize8x10" Text="8x10"/>
    </ComboBoxMain>
    <ComboBoxMain Name="FinishingSelection_NoStaple">
      <ComboBoxItem Name="NoStaple" Text="None"/><ComboBoxItem Name="Staple" Text="Staple"/>
    </ComboBoxMain>
    <ComboBoxMain Name="FinishingSelection_NoPunch">
      <ComboBoxItem Name="NoPunch" Text="No Punch"/><ComboBoxItem Name="Punch" Text="2 Holes"/>
    </ComboBoxMain>
    <ComboBoxMain Name="BookletFinishing">
      <ComboBoxItem Name="BookletNone" Text="None"/>
      <ComboBoxItem Name="BookletFold" Text="Fold"/>
      <ComboBoxItem Name="BookletFoldStaple" Text="Fold and Staple"/>
    </ComboBoxMain>
    <Button Name="Booklet Ok Button" AddCallback="BookletDialogOK"/>
    <Button Name="Booklet Cancel Button" AddCallback="BookletDialogCancel"/>
  </DialogWindow>
</XmlGuiDefinition>)";

// Where a feature has a combo box of the same name, its options repeat the item names in the same
// order, so that Value equals the item's position: Nup9 is 4 in both. Add or move an option in
// both texts together. The defaults are expected by the tests: Letter, White and Plain make the
// first paper summary, and a GutterValue of 24 plus 5 points of creep gives the 29 looked for in
// the second booklet. QelPaperType, SeparatorType and MonoColorMode have no widget here; the test
// sets them directly to fill the ticket.
const char* pKSTarnFixtureFeatures = R"(<PrintDriver Version="0.1"><DocumentProperties><QelFeatures>
 <Feature Keyword="JobType" Default="Normal"><Select Type="Static">
   <Option Keyword="Normal" Value="0"/><Option Keyword="Secure" Value="1"/>
   <Option Keyword="Delay" Value="2"/><Option Keyword="Saved" Value="3"/>
   <Option Keyword="FaxV1" Value="4"/><Option Keyword="Fax" Value="5"/></Select>
 </Feature>
 <Feature Keyword="AdvPaperSize" Default="AdvLetter"><Select Type="Static">
   <Option Keyword="AdvLetter" Value="0"/><Option Keyword="AdvA4" Value="1"/>
   <Option Keyword="AdvA3" Value="2"/><Option Keyword="AdvLegal" Value="3"/></Select>
 </Feature>
 <Feature Keyword="AdvPaperTray" Default="AdvAutoSelect"><Select Type="Static">
   <Option Keyword="AdvAutoSelect" Value="0"/><Option Keyword="AdvTray1" Value="1"/></Select>
 </Feature>
 <Feature Keyword="PKeyMediaColor" Default="MCWhite"><Select Type="Static">
   <Option Keyword="MCWhite" Value="0"/><Option Keyword="MCYellow" Value="1"/></Select>
 </Feature>
 <Feature Keyword="AdvPaperType" Default="AdvPlain"><Select Type="Static">
   <Option Keyword="AdvPlain" Value="0"/><Option Keyword="AdvBond" Value="1"/></Select>
 </Feature>
 <Feature Keyword="SeparatorColor" Default="SCBlue"><Select Type="Static">
   <Option Keyword="SCBlue" Value="0"/><Option Keyword="SCWhite" Value="1"/></Select>
 </Feature>
 <Feature Keyword="NUpSetting" Default="Nup1"><Select Type="Static">
   <Option Keyword="Nup1" Value="0"/><Option Keyword="Nup2" Value="1"/>
   <Option Keyword="Nup4" Value="2"/><Option Keyword="Nup6" Value="3"/>
   <Option Keyword="Nup9" Value="4"/><Option Keyword="Nup16" Value="5"/>
   <Option Keyword="NupBkLet" Value="6"/></Select>
 </Feature>
 <Feature Keyword="PrintAmpm" Default="AmPrint"><Select Type="Static">
   <Option Keyword="AmPrint" Value="0"/><Option Keyword="PmPrint" Value="1"/></Select>
 </Feature>
 <Feature Keyword="SaveSecureJob" Default="SaveOpen"><Select Type="Static">
   <Option Keyword="SaveOpen" Value="0"/><Option Keyword="SaveSecure" Value="1"/></Select>
 </Feature>
 <Feature Keyword="N-UpOutlines" Default="False"><Select Type="Static">
   <Option Keyword="False" Value="0"/><Option Keyword="True" Value="1"/></Select>
 </Feature>
 <Feature Keyword="GutterValue" Default="24"><Spin Min="0" Max="216"/></Feature>
 <Feature Keyword="CreepValue" Default="0"><Spin Min="0" Max="10"/></Feature>
 <Feature Keyword="FitNewPaperSize" Default="FitNewPaperSizeOff"><Select Type="Static">
   <Option Keyword="FitNewPaperSizeOff" Value="0"/><Option Keyword="FitNewPaperSizeA4" Value="1"/>
   <Option Keyword="FitNewPaperSizeTabloid" Value="2"/>
   <Option Keyword="FitNewPaperSize8x10" Value="3"/></Select>
 </Feature>
 <Feature Keyword="FinishingSelection_NoStaple" Default="NoStaple"><Select Type="Static">
   <Option Keyword="NoStaple" Value="0"/><Option Keyword="Staple" Value="1"/></Select>
 </Feature>
 <Feature Keyword="FinishingSelection_NoPunch" Default="NoPunch"><Select Type="Static">
   <Option Keyword="NoPunch" Value="0"/><Option Keyword="Punch" Value="1"/></Select>
 </Feature>
 <Feature Keyword="BookletFinishing" Default="BookletNone"><Select Type="Static">
   <Option Keyword="BookletNone" Value="0"/><Option Keyword="BookletFold" Value="1"/>
   <Option Keyword="BookletFoldStaple" Value="2"/></Select>
 </Feature>
 <Feature Keyword="CustomPaperWidth" Default="8.5"><Edit Max="8"/></Feature>
 <Feature Keyword="Copies" Default="1"><Spin Min="1" Max="999"/></Feature>
 <Feature Keyword="QelPaperType" Default="AdvPlain"><Select Type="Static">
   <Option Keyword="AdvPlain" Value="0"/><Option Keyword="AdvTransparency" Value="1"/></Select>
 </Feature>
 <Feature Keyword="SeparatorType" Default="SepNone"><Select Type="Static">
   <Option Keyword="SepNone" Value="0"/><Option Keyword="SepBlank" Value="1"/>
   <Option Keyword="SepImaged" Value="2"/></Select></Feature>
 <Feature Keyword="MonoColorMode" Default="Color"><Select Type="Static">
   <Option Keyword="Color" Value="0"/><Option Keyword="Mono" Value="1"/></Select></Feature>
 <Feature Keyword="PSColorCorrect" Default="Auto"><Select Type="Static">
   <Option Keyword="Auto" Value="0"/><Option Keyword="SRGB" Value="1"/>
   <Option Keyword="None" Value="2"/><Option Keyword="CMYK" Value="3"/></Select></Feature>
</QelFeatures></DocumentProperties><Constraints/></PrintDriver>)";
}

// The definitions to the host, the stored settings and the command line; with a window the host
// runs the script, without one there is nothing to print here.
extern "C" bool InitializeProductPlugin(GlobalDriverInfo* info)
{
    // The null check comes first, so without a director nothing is parsed or loaded. This parse
    // has to precede the rest, because it creates the widgets and brings in libKSTarn with its
    // initialisation.
    if (pDriverDirector == nullptr || !pDriverDirector->parseXMLBuffer(pKSTarnFixtureGui))
        return false;
    // Being static, the object outlives this call. It is constructed when control first gets here,
    // so not at all if the window definition was refused, and a second call would use the same
    // object again.
    static QelGtkObject qel;
    // Zero is this parser's failure result, unlike the bool of the window parse above.
    if (qel.parseQelGuiFile(pKSTarnFixtureFeatures) == 0) return false;
    // Comes after both definitions, so the options meet features that already exist with their
    // defaults. The caller must pass a valid info, which is used from here on without a check.
    if (!ProcessCommandLineOptions(info->getReqOptList())) {
        // The flag tells the caller why the result is false: the two parse failures above return
        // false without setting it.
        info->setOptionsRefused(true);
        return false;
    }
    // False here is an ordinary end with everything set up, though the value is the same as for a
    // failure. Only the refused options can be told apart, by their flag.
    return info->isGUIAvailable();
}
