// The older host's job type: which job the JobType feature asks for, the secure passcode the
// Secure Print dialog took, and the release time of a delayed job.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

// What a model takes as a secure-print passcode: its length and whether only digits.
struct PasscodeRule {
    std::size_t shortest = 1;
    std::size_t longest = 0;  // 0: no limit
    bool digitsOnly = false;
    // The passcode goes out scrambled with the older generation's key (the setting
    // "OlderPassCodeKey") as raw bytes between the quotes of a ticket or PJL line: a character
    // whose scrambled byte would end that line or string cannot stand at its place.
    bool scrambled = false;

    bool accepts(std::string_view passcode) const;
    // Where the scrambled passcode would hold such a byte: the character's place from 0 (in
    // characters, a UTF-8 sequence counting once), npos when none does or the rule does not
    // scramble.
    std::size_t uncarriedCharacter(std::string_view passcode) const;
    // "1 to 12 digits", "at least 4 characters", "4 single-byte characters".
    std::string describe() const;
    // Every character is a single byte (ASCII): the passcode fills a fixed number of bytes of
    // the job's line, so a character of more bytes would not fit its place. (Without it the
    // lengths count bytes all the same.)
    bool singleByte = false;
};

// The shortest passcode a secure job may carry.
inline constexpr std::size_t kMinimumPasscodeLength = 4;

class JobTypeFeature {
  public:
    // The JobType feature's option: its index and keyword. A secure job whose passcode the
    // model's rule does not accept is refused: with a window the Secure Print dialog
    // ("SecureDialog") opens again, without one the refusal is logged. False when refused or
    // unreadable. With `dialog` (the job type control asks, not the Print button) a secure job
    // without its passcode is no refusal: the dialog opens for it (with a window) and the check
    // is true.
    bool CheckJobType(bool dialog, int& index, std::string& name, const PasscodeRule& rule);
    // The secure print dialog's entries "PassCode" and "ConfirmPass": true, and the passcode
    // taken, when they are equal and the model's rule takes them (by default at least
    // the model's, commandLinePasscodes()); otherwise false, the passcode asked for again and,
    // with `report`, the reason in the host's error window.
    bool validatePassCodes(bool report);
    bool validatePassCodes(bool report, const PasscodeRule& rule);
    // Whether a secure job still needs its passcode (none taken, or the entries were refused).
    bool NeedSecurePasswd() const { return askPassword_ || password_.empty(); }

    // The passcode the Secure Print dialog accepted; empty when none.
    const std::string& GetSecurePasswd() const { return password_; }
    void setPassword(const char* password) { password_ = password != nullptr ? password : ""; }
    // Set while the dialog's entries were refused: the passcode must be asked for again.
    void setDoSecurePasswd(bool ask) { askPassword_ = ask; }
    bool doSecurePasswd() const { return askPassword_; }
    // The passcodes the model's Secure Print dialog takes, which the plugin's start-up names
    // before the command line is read (4 to 10 digits until then): the command line's "Secure="
    // and the dialog's OK (validatePassCodes without a rule) hold to them alike.
    void setCommandLinePasscodes(const PasscodeRule& rule) { commandLinePasscodes_ = rule; }
    const PasscodeRule& commandLinePasscodes() const { return commandLinePasscodes_; }
    void clearPassEntries();

    // The job type the job type control chose last (its option index; 0 until one is chosen).
    void SetpJobtype(int index) { jobType_ = index; }
    int GetpJobtype() const { return jobType_; }
    // Shows or hides the secure print dialog ("SecureDialog") and the delayed print dialog
    // ("Delay Dialog").
    void setSecureDialog(bool shown);
    void setDelayDialog(bool shown);

    // The line with "%t1" replaced by the next local time at the clock time (hour on the 12-hour
    // clock with the afternoon flag), as 14 digits YYYYMMDDhhmmss; today when that time is not
    // earlier than now, else the next day.
    std::string setUIDelay(const std::string& line, int hour, int minute, bool pm) const;
    // The same against a given now.
    static std::string DelayTime(int hour, int minute, bool pm, std::time_t now);
    // The host's clock for release times: the setting "OlderClock" (seconds since the epoch)
    // when it holds a number, else the system's clock.
    static std::time_t Now();

  private:
    std::string password_;
    bool askPassword_ = false;
    PasscodeRule commandLinePasscodes_ = {
        .shortest = kMinimumPasscodeLength, .longest = 10, .digitsOnly = true};
    int jobType_ = 0;
};
