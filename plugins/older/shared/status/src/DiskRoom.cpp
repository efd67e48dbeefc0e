// The device's room for saved jobs, as the printer reports it in a private object.
#include <olderplugin/PrinterStatus.h>

#include <uikit/BaseBiDiSession.h>

int savedJobDiskRoom = 99;

namespace older {

namespace {

// The printer's room for stored jobs, below the private arc.
constexpr const char* kJobStorageRoom = "8.74.6.2.1.7.22.600.348.1";

}  // namespace

void ReadSavedJobDiskRoom()
{
    int room = 0;
    savedJobDiskRoom =
        pBiDi != nullptr && pBiDi->fetchSingleOIDResponse(PrivateOID(kJobStorageRoom).c_str(), room)
            ? room
            : 99;
}

}  // namespace older
