/*
 * Holds the passcodes and accounting IDs given with a job to what the dialogs would take, and
 * refuses the job otherwise. Both checks read the features' values, ask GivenWithJob which of them
 * came with the job, and finish through Refused, which logs the reason and sets the host's refused
 * flag. They return true when there is nothing to refuse, also where the check does not apply.
 */
#include <olderplugin/GivenWithJob.h>

#include <basekit/Logging.h>
#include <olderplugin/OlderModelProfile.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

#include <initializer_list>
#include <string>

namespace older {

namespace {

bool GivenWithJob(const char* keyword)
{
    return pDriverGlobals != nullptr && pDriverGlobals->givenWithJob(keyword);
}

// The feature's text or option keyword; empty when it has none.
std::string Value(const char* feature)
{
    std::string value;
    // A feature that cannot be read and one that is empty look alike to the callers.
    if (!GetFeatureOptStr(feature, value)) value.clear();
    return value;
}

bool Refused(const std::string& what)
{
    // The result is false in every case, so a check can return this call directly. The passcode
    // messages show "****" in place of the value, since this text goes to the log.
    LogMessage(2, "OlderPlugin", (what + "; the job is refused").c_str());
    if (pDriverGlobals != nullptr) pDriverGlobals->setOptionsRefused(true);
    return false;
}

bool Blank(std::string_view id)
{
    return id.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

// System 1 needs a user ID, system 2 an account ID as well; null means nothing is missing. The
// user ID is tested first, so system 2 with both blank names DefUserID.
const char* MissingDefaultId(int system, std::string_view user, std::string_view account)
{
    if (system != 1 && system != 2) return nullptr;
    if (Blank(user)) return "DefUserID";
    return system == 2 && Blank(account) ? "DefAcctID" : nullptr;
}

const char* DefaultIdName(const char* feature)
{
    return std::string_view(feature) == "DefAcctID" ? "account ID" : "user ID";
}

bool GivenSavedJobPasscodesTaken()
{
    struct Pair {
        const char* passcode;
        const char* confirmation;
    };
    const PasscodeRule& rule = Profile().savedJobPasscode;
    for (const Pair& pair : {Pair{"SecureSavedPassCode", "SecureSavedConfirmPass"},
                             Pair{"PersonalPassCode", "PersonalConfirmPass"}}) {
        std::string passcode;
        if (!GetFeatureOptStr(pair.passcode, passcode)) continue;  // the model has no such pair
        // An empty passcode is not held to the rule, yet a confirmation of "1234" given beside it
        // is still refused below as unlike.
        if (GivenWithJob(pair.passcode) && !passcode.empty() && !rule.accepts(passcode)) {
            // Which character it is, or where, is not logged: the dialog names it to the user.
            if (rule.uncarriedCharacter(passcode) != std::string::npos) {
                return Refused(std::string(pair.passcode) +
                               "=**** is refused: one of its characters, scrambled at its "
                               "place, would end the ticket's line or quoted value (the saved "
                               "job dialog names it)");
            }
            return Refused(std::string(pair.passcode) +
                           "=**** is refused: the saved job dialog takes a passcode of " +
                           rule.describe());
        }
        if (GivenWithJob(pair.confirmation) && Value(pair.confirmation) != passcode) {
            return Refused(std::string(pair.confirmation) +
                           "=**** is refused: the saved job dialog takes a passcode only when it "
                           "is typed alike twice");
        }
    }
    return true;
}

bool GivenDefaultCodesComplete()
{
    if (pDriverGlobals == nullptr || pDriverGlobals->isGUIAvailable()) return true;
    // A model whose job carries no accounting lines needs no ID.
    if (!Profile().accountingInJob) return true;
    const std::string system = Value("JBAEnabled");
    const std::string prompt = Value("AcctPrompt");
    const bool network = system == "NetworkAccounting";
    if ((!network && system != "StandardAccounting") ||
        (prompt != "DefAcctCodes" && prompt != "AcctPromptNone")) {
        return true;
    }
    bool given = false;
    // Incomplete codes refuse the job only if it gave at least one of these features itself.
    for (const char* feature :
         {"JBAEnabled", "AcctPrompt", "DefUserID", "DefAcctID", "DefAcctType"})
        given = given || GivenWithJob(feature);
    if (!given) return true;
    // NetworkAccounting with user "ann" and an account of two spaces gives system 2 and DefAcctID,
    // reported as "a blank account ID".
    const char* missing = MissingDefaultId(network ? 2 : 1, Value("DefUserID"), Value("DefAcctID"));
    if (missing == nullptr) return true;
    const std::string name = DefaultIdName(missing);
    return Refused("Accounting: JBAEnabled=" + system + " with AcctPrompt=" + prompt + " and " +
                   (Value(missing).empty() ? "an empty " : "a blank ") + name + " (" + missing +
                   ") is refused: the set-up's OK takes no default " + name +
                   " that is empty or blank");
}

}  // namespace older
