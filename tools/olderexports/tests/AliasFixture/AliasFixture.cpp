// A library whose export table gives routines second names: one exported under both, one under
// its alias only.
extern "C" {

int SecureDialogOk()
{
    return 1;
}

int R3CLOHandler()
{
    return 3;
}
}
