// A library whose export table gives routines second names: C routines exported under both
// names or under the alias only, and typed routines under a typed alias.
#include <string>

extern "C" {

int SecureDialogOk()
{
    return 1;
}

int SecureDialogCancel()
{
    return 2;
}
}

void R3CLOHandler(std::string& text)
{
    text += "\tFont Size      ==> FontSize=[4-64]\r\n";
}

namespace fixture {

int CoversOk(int pressed)
{
    return pressed + 40;
}

}  // namespace fixture
