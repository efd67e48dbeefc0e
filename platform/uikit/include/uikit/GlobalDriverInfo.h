// What the older host knows of the run: the driver mode, the model, the queue, the files, the
// command-line options. kestrun fills it before it hands over to the host; it uses only the
// inline members, so that it need not link the host.
#pragma once

#include <uikit/TypedTexts.h>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

class GlobalDriverInfo {
  public:
    // 1 print with a dialog, 2 modify settings, 3 generate settings, 4 print without a dialog.
    int getDriverMode() const { return mode_; }
    void setDriverMode(int mode) { mode_ = mode; }
    bool isGUIAvailable() const { return mode_ != 4; }
    bool getGUIAvailability() const { return isGUIAvailable(); }

    const std::string& getModelName() const { return model_; }
    void setModelName(const std::string& model) { model_ = model; }
    void setTranslationMode(bool on) { translate_ = on; }
    // The translation of a message key into `buffer` (bounded by `size`): true when there is
    // one; otherwise false with the key itself in the buffer. Translations come from the
    // translator kestrun sets (the driver database's messages) and the ones added here.
    bool translateMessage(const char* key, char* buffer, std::size_t size) const;
    void addTranslation(const std::string& key, const std::string& text);
    // The language translations are looked up in: the locale name of LANG ("de_DE.UTF-8@euro"
    // gives "de_DE"); "en_US" when LANG is unset, empty, "C" or "POSIX".
    std::string getTargetTranslationsLanguage() const;
    // Looks a message key up: true and the text when there is a translation. kestrun sets it
    // before the hand-over; the host never links the database itself.
    using Translator = bool (*)(const std::string& key, std::string& text);
    void setTranslator(Translator translator) { translator_ = translator; }

    // The installation root: where kestrun runs from.
    const std::string& getExecutableLocation() const { return root_; }
    void setExecutableLocation(const std::string& root) { root_ = root; }

    const std::string& getTargetQueue() const { return queue_; }
    const std::string& getTransmitQueue() const { return transmitQueue_; }
    const std::string& getQueueType() const { return queueType_; }
    // The queue type as a number (1: a queue the kdw transmit program serves); 0 when unset.
    int getTargetQueueType() const;
    // The queue's LPD queue name, for the transmit header.
    const std::string& getLPDQueue() const { return lpdQueue_; }
    void setLPDQueue(const std::string& queue) { lpdQueue_ = queue; }
    // The next job number of the transmit queue's spool folder (its ".seq" counter), at least
    // three digits; false when the transmit queue's name may not go into a path.
    bool getCurrentLPDJobID(std::string& id) const;
    // The printing subsystem that takes jobs: the setting "PrintingSubsystem" when set; else
    // "CUPS" when a CUPS scheduler answers, "LPRng" or "BSD" by the lpr on PATH. False when none
    // is found.
    bool detectCurrentPrintingSubsystem(std::string& name) const;
    // Options the plugin adds to the writer's features (a custom paper size), kept by feature.
    void registerDriverOption(const char* feature, int index, const char* label);
    const std::vector<std::pair<std::string, std::string>>& registeredOptions() const
    {
        return registered_;
    }
    void setQueue(const std::string& queue, const std::string& transmit, const std::string& type)
    {
        queue_ = queue;
        transmitQueue_ = transmit;
        queueType_ = type;
    }
    // The queue's saved settings record (its stored job settings), empty when it has none.
    const std::string& getQueueSettings() const { return queueSettings_; }
    void setQueueSettings(const std::string& settings) { queueSettings_ = settings; }
    // The address the plugin talks to: the queue's at first; the plugin's start-up and its
    // status setup replace it with the printer-status address.
    const std::string& getTargetAddress() const { return address_; }
    void setTargetAddress(const std::string& address) { address_ = address; }
    // Where the queue sends its jobs (its transmit queue's address, or the device of a device
    // queue): the transmit header's destination. The printer-status address never replaces it,
    // so a job goes where the queue says even when status is off or points elsewhere.
    const std::string& getQueueDestination() const { return destination_; }
    void setQueueDestination(const std::string& destination) { destination_ = destination; }
    const std::string& getCurrentUserName() const { return user_; }
    void setCurrentUserName(const std::string& user) { user_ = user; }

    // Target files in turn: the first with `first`, then each next; null after the last.
    const char* getNextTargetFileName(bool first);
    int getNumberOfTargetFiles() const { return static_cast<int>(files_.size()); }
    void addTargetFile(const std::string& file) { files_.push_back(file); }
    // A file the plugin adds to the job's files (the option list it prints), after the others.
    void addTargetFileName(const char* file)
    {
        if (file != nullptr) files_.emplace_back(file);
    }
    const std::vector<std::string>& targetFiles() const { return files_; }

    // The saved settings file of the command line's -oJT, applied before the -o options; empty
    // without one.
    const std::string& getJobTicket() const { return jobTicket_; }
    void setJobTicket(const std::string& file) { jobTicket_ = file; }

    // The -o options of the command line ("keyword=value" each) that the plugin applies.
    std::vector<std::string>& getReqOptList() { return options_; }
    // The comma list's names (",A,B,": feature or option keywords) are no longer command-line
    // options: ProcessCommandLineOptions refuses them.
    void removeFeatureFromCLOptionList(const char* list);
    const std::vector<std::string>& removedOptions() const { return removed_; }
    // The features the job's own settings set: the command line's options and the settings files
    // it names (-oJT, -os), not the queue's stored settings. A plugin holds these to what its
    // dialogs would ask of them, so that no stored queue starts failing over a rule.
    void noteGivenWithJob(const std::string& keyword)
    {
        if (!givenWithJob(keyword)) given_.push_back(keyword);
    }
    bool givenWithJob(const std::string& keyword) const
    {
        for (const std::string& given : given_)
            if (given == keyword) return true;
        return false;
    }

    // The window's typed texts the model holds to the characters their job lines carry
    // (uikit/TypedTexts.h), named by the plugin's start-up before the command line is read; the
    // texts point into the plugin, which stays loaded for the process.
    void holdTypedTexts(std::span<const kest::uikit::TypedText> texts)
    {
        typedTexts_.erase(typedTexts_.begin(),
                          typedTexts_.begin() + static_cast<long>(modelTypedTexts_));
        typedTexts_.insert(typedTexts_.begin(), texts.begin(), texts.end());
        modelTypedTexts_ = texts.size();
    }
    // Those of a window another object builds (a LAN fax library's or component's fax windows),
    // held with the model's whichever is named first.
    void addTypedTexts(std::span<const kest::uikit::TypedText> texts)
    {
        for (const kest::uikit::TypedText& text : texts)
            if (typedText(text.entry) == nullptr) typedTexts_.push_back(text);
    }
    const kest::uikit::TypedText* typedText(const std::string& entry) const
    {
        for (const kest::uikit::TypedText& text : typedTexts_)
            if (entry == text.entry) return &text;
        return nullptr;
    }
    const std::vector<kest::uikit::TypedText>& typedTexts() const { return typedTexts_; }

    using OptionHandler = bool (*)(std::vector<std::string>& options);
    using DisplayHandler = void (*)(std::string& text);
    OptionHandler getCustomOptionHandler() const { return optionHandler_; }
    void setCustomOptionHandler(OptionHandler handler) { optionHandler_ = handler; }
    DisplayHandler getCustomCLODisplayHandler() const { return displayHandler_; }
    void setCustomCLODisplayHandler(DisplayHandler handler) { displayHandler_ = handler; }
    // Set when the command line was refused, so that kestrun prints the usage.
    bool optionsRefused() const { return refused_; }
    void setOptionsRefused(bool refused) { refused_ = refused; }
    // A Print pressed in the window that has not printed yet (refused, failed, or waiting in a
    // dialog that completes it): the run then ends with 1, as a job refused without a window does.
    void notePrintAsked() { printPending_ = true; }
    void notePrinted() { printPending_ = false; }
    bool printPending() const { return printPending_; }
    // The same for settings whose save failed while the window stayed open: the run ends with 1
    // unless a later save worked.
    void noteSettingsUnsaved(bool unsaved) { settingsUnsaved_ = unsaved; }
    bool settingsUnsaved() const { return settingsUnsaved_; }
    // Set once the plugin's entry has handed the window over: callbacks the start-up itself runs
    // (the queue settings, the command line) find it clear.
    bool getUIInitializedFlag() const { return uiInitialized_; }
    void setUIInitializedFlag(bool initialized) { uiInitialized_ = initialized; }
    // Whether the plugin's job carries a banner page of its own; a plugin that makes none says so
    // at start-up (clear until a plugin sets it).
    bool getCustomBannerSetting() const { return customBanner_; }
    void setCustomBannerSetting(bool custom)
    {
        customBanner_ = custom;
        bannerSwitchedOff_ = !custom;
    }
    // The queue's banner flag (its record's custom banner), which kestrun hands over; a plugin
    // that makes no banner page of its own switches it off with setCustomBannerSetting(false).
    void setQueueBanner(bool banner) { queueBanner_ = banner; }
    bool isCustomBannerEnabled() const { return queueBanner_ && !bannerSwitchedOff_; }

  private:
    int mode_ = 1;
    bool translate_ = false;
    bool refused_ = false;
    bool printPending_ = false;
    bool settingsUnsaved_ = false;
    bool uiInitialized_ = false;
    bool customBanner_ = false;
    bool queueBanner_ = false;
    bool bannerSwitchedOff_ = false;
    std::string model_, root_ = ".", queue_, transmitQueue_, queueType_, address_, user_,
                        queueSettings_, lpdQueue_, destination_, jobTicket_;
    std::vector<std::pair<std::string, std::string>> registered_;
    std::vector<std::string> files_;
    std::size_t nextFile_ = 0;
    std::vector<std::string> options_, removed_, given_;
    // The model's typed texts first (the first modelTypedTexts_), then those added.
    std::vector<kest::uikit::TypedText> typedTexts_;
    std::size_t modelTypedTexts_ = 0;
    std::vector<std::pair<std::string, std::string>> translations_;
    OptionHandler optionHandler_ = nullptr;
    DisplayHandler displayHandler_ = nullptr;
    Translator translator_ = nullptr;
};
