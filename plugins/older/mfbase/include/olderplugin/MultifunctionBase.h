// What the two multifunction base libraries (libOpalisProBase and libKSTarn) share: the start-up
// steps, the tray tooltip of the device picture, the secure print and delayed print dialogs'
// buttons. Each library compiles this in with its own profile; a null alternative runs the
// routine both libraries share.
#pragma once

#include <olderplugin/OlderModelProfile.h>

class GTKObject;

namespace older::mfbase {

struct Profile {
    // What the shared routines ask of the library (its help pages, the family's window title,
    // the target names) and its help registration (`common.registerHelp`, with a window).
    OlderModelProfile common{};

    // The tray tooltip: a line feed only after a tray that gave a value (else after every tray
    // but the last), and the tooltip only when the last tray gave a value (else whenever the
    // text is not empty).
    bool trayLineFeedOnlyAfterValues = true;
    bool tooltipOnlyWhenLastTrayAnswered = true;
    // The delay dialog's hour: with this, the "PrintAmpm" feature's option 1 adds 12 to the hour
    // whenever an hour was typed (the afternoon flag is kept either way).
    bool delayHourByAmPmFeature = false;

    // Named alternatives.
    // Start-up after the writer and the usage handler, before the help (the fax and status
    // set-up of a library that carries them).
    void (*startServices)() = nullptr;
    // The secure dialog's OK: null asks the host's job type to check the passcodes.
    void (*secureDialogOk)() = nullptr;
};

// The profile of the library this code is compiled into (chosen when its entry runs); its common
// profile becomes the shared routines' (null: the base's defaults, and no common profile).
void SetActiveProfile(const Profile* profile);
const Profile& ActiveProfile();

// The post-initialise entry's steps: the host's writer, the usage text handler, the profile's
// services, then with a window the help.
void Initialize();

// The tray tooltip (1 when the session has trays, else 0 with nothing changed).
int JustInTimeBidi(GTKObject* widget);

// The delayed print time the dialog took, kept for the process (the afternoon flag as the
// dialog's AM/PM choice read at its last OK).
struct DelayTime {
    int hour = 0;
    int minute = 0;
    bool pm = false;
};
const DelayTime& Delay();

// Runs the function `name` (a callback without arguments) of another object of the process, found
// by its plain name at the call; false (logged, nothing done) when no object has it.
bool CallByName(const char* name);

// The dialogs' buttons.
void SecureDialogOk();
void SecureDialogCancel();
void HelpSecureCB();
void DialogOkDelayCB();
void CancelDelayCB();  // Cancel and Help alike

}  // namespace older::mfbase
