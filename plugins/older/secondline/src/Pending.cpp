// The callbacks and lists the export table names whose routines have not landed yet. A callback
// here does nothing and a list is empty; each goes when the routine that replaces it lands.
#include <olderplugin/SecondLine.h>

#include <cstdlib>

namespace older::secondline {

// Nothing is printed yet: a run without a window ends as one that did not print.
void MainPrint(int)
{
    std::exit(1);
}
bool NoUIJBAStringAssembly()
{
    return true;
}

}  // namespace older::secondline

extern "C" {

void AccountingCancel() {}
void AccountingOk() {}
void BackCoverTypeCB() {}
void CheckAccountingSystem() {}
void CheckJBAOKButton() {}
void EnableAcctSetupOK() {}
void FrontCoverTypeCB() {}
void InvokeAccountingDialog() {}
void JBAValidateAcctCodes() {}
void PrintButtonInvocation() {}
bool ProcessZOLTSpecialPages()
{
    return false;
}
void PromptTypeCallback() {}
void SetPageDimensions() {}
void SwapJBADefInfoBoxes() {}
void SwapJBAPromptInfoBoxes() {}
bool UpdateZOLTSpecialPages()
{
    return false;
}
}
