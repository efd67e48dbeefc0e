// What the settings files and the command line give a job without its window, source by source:
// a main feature and the window's copy of it take one choice, as the window's controls and the
// advanced paper dialog's OK give them; a feature that only the window's list carries to the job
// is refused on the command line and named when a settings file sets it without that list.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct QelFeature;

namespace kest::uikit {

// The option's name at `index` of a select feature; the number itself when it names none.
std::string OptionNamed(const QelFeature& feature, int index);
// The option of `to` that stands for option `index` of `from`: the one of the same name, else the
// same place where both have the same options in number (one index serves a family's features);
// -1 when `to` cannot hold it (a paper the other list lacks).
int SameOption(const QelFeature& from, int index, const QelFeature& to);
// The window's copies as the running plugin exports them (the advanced paper dialog's features
// and the paper store's its OK writes them into, place by place): each main feature with its
// copy. None when the lists do not pair (logged with `logMismatch`).
std::vector<std::pair<std::string, std::string>> WindowCopies(bool logMismatch);

// An option the command line asked for, judged against the rules once all are set. `givenAs`
// names the option the command line gave ("QelPaperType=AdvTransparency") when this one is the
// window copy (or the main feature) set with it; empty for an option the command line gave.
struct AskedOption {
    std::string keyword;
    std::string value;
    std::string givenAs{};
    // The settings file that gave it ("" the command line).
    std::string source{};
};

class GivenChoices {
  public:
    // Reads the model's window copies (the advanced paper dialog's list and the paper features its
    // OK writes them into, place by place) and the features only its special pages list carries
    // (the special pages dialogs' lists, on a model whose settings keep that list).
    GivenChoices();

    // Where the window sets a feature that only the window carries to the job; null for any other.
    const char* windowThatSets(const std::string& keyword) const;
    // The settings file of `path`, once applied: the copies follow their main features (the main
    // feature wins where the file holds both), a choice an earlier source gave is replaced
    // (logged), and features only the window's list carries, set without that list, are named in
    // the log.
    void tookSettingsFile(const std::string& path);
    // The command line's options, once all are set: the same for them, and `asked` gains the
    // feature of each pair the command line did not name (or names its value as the main
    // feature's).
    void tookCommandLine(std::vector<AskedOption>& asked);
    // The features the sources set to a value other than the one they had before (every one the
    // command line named), with the copies set for them, that the window offers the user no
    // control for: the rules alone choose them there (a picture, the imposition, a mode the rules
    // derive), so the rules over the final set judge the value given. A feature the user chooses
    // in the window keeps the value given, as the window keeps a choice made after the rules.
    std::set<std::string> givenToTheRules() const;
    // After the rules ran (`before`: each select feature's option before): a pair the rules split
    // takes the option of the one they changed, as the window's controls and OK keep one choice,
    // and the rules run on.
    void rejoin(const std::map<std::string, int>& before) const;
    // The select options the settings files changed (and the copies set with them) that the
    // command line did not give after them, each with the file and the option it held before the
    // rules ran (`before`), to be judged against the rules as the command line's are.
    std::vector<AskedOption> givenByFiles(const std::vector<AskedOption>& chosen,
                                          const std::map<std::string, int>& before) const;

  private:
    struct Pair {
        std::string main;
        std::string copy;
    };
    // Who gave a pair its choice last: the source, the option as given, the main feature's option.
    struct Setter {
        std::string source;
        std::string given;
        int option = 0;
    };
    void took(const std::string& source,
              const std::vector<std::pair<std::string, std::string>>& named,
              std::vector<AskedOption>* asked);

    std::vector<Pair> pairs_;
    std::set<std::string> windowOnly_;
    std::map<std::string, int> start_;
    std::set<std::string> given_;
    std::map<std::size_t, Setter> setBy_;
    std::map<std::string, AskedOption> fromFiles_;
};

}  // namespace kest::uikit
