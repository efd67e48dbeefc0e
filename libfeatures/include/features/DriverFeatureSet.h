// The master feature list: every feature, static group and dynamic group of the loaded model.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <features/CoreFeatureSet.h>
#include <features/DriverFeature.h>
#include <features/DriverFeatureDynamicGroup.h>
#include <features/DriverFeatureStaticGroup.h>

class DriverFeatureSet final : public CoreFeatureSet {
  public:
    DriverFeatureSet() = default;
    ~DriverFeatureSet() = default;
    DriverFeatureSet(const DriverFeatureSet&) = delete;
    DriverFeatureSet& operator=(const DriverFeatureSet&) = delete;

    void dumpFeatureListValues() override;
    int GetNumberOfFeatures() const override;
    CoreFeature* GetFeatureInFeatureListByIndex(int index) override;
    CoreFeature* FindFeatureInFeatureList(const std::string& name) override;
    CoreFeature* FindFeatureByAttribute(const std::string& property,
                                        const std::string& value) override;
    bool CreateOptionForFeature(const std::string& featureName, const std::string& optionName,
                                int index) override;
    void serialize(std::string& out, FeatureCommandType kind, bool includeInstallableOptions,
                   const char* ticketArgument1, const char* ticketArgument2) override;
    void setFeaturesToDefaultValues() override;

    // The dump, written to any stream.
    void dumpFeatureListValues(std::ostream& os);

    bool addFeatureToFeatureSet(CoreFeature* feature);
    bool addStaticGroupToStaticGroupSet(DriverFeatureStaticGroup* group);
    bool addDynamicGroupToDynamicGroupSet(DriverFeatureDynamicGroup* group);
    int GetNumberOfStaticGroups() const { return static_cast<int>(staticGroups_.size()); }
    int GetNumberOfDynamicGroups() const { return static_cast<int>(dynamicGroups_.size()); }
    DriverFeatureStaticGroup* GetStaticGroupByIndex(int index);
    DriverFeatureDynamicGroup* GetDynamicGroupByIndex(int index);

    // Serialisation steps; each logs its own failures.
    // The formatted PJL (ps false) or PostScript (ps true) text of one feature.
    bool createTicketPDLAttributes(CoreFeature* feature, const std::string& commandTemplate,
                                   std::string& text, bool ps);
    // The ticket syntax and value of one feature.
    bool createTicketNodeAttributes(CoreFeature* feature, std::string& syntax, std::string& value);
    bool createGroupTicketNodeAttributes(CoreFeature* group, std::string& syntax);
    bool processPJLStaticGroup(CoreFeature* group, std::string& text, bool topLevel);
    bool processPSStaticGroup(CoreFeature* group, std::string& text, bool topLevel);
    // attributeName is scratch space: it holds the last member's ticket name afterwards.
    bool processVRMKStaticGroup(CoreFeature* group, VRMKWriter* writer, std::string& attributeName,
                                bool jobTemplate, xmlNode* parent, bool topLevel);

    // Each object with its own deleter, without a shared control block per object.
    using Owned = std::unique_ptr<void, void (*)(void*)>;
    // Keeps an object alive for as long as this list: the loader hands every object it creates
    // here, so that a list and all it refers to go away together.
    template <class T>
    T* adopt(std::unique_ptr<T> object)
    {
        T* raw = object.get();
        Owned holder(object.release(), [](void* owned) { delete static_cast<T*>(owned); });
        owned_.push_back(std::move(holder));
        return raw;
    }

  private:
    void serializePDL(std::string& out, bool ps);
    void serializeTicket(std::string& out, bool includeInstallableOptions,
                         const char* ticketArgument1, const char* ticketArgument2);
    bool processPDLStaticGroup(CoreFeature* group, std::string& text, bool topLevel, bool ps);
    void dumpLabelledTexts(std::ostream& os, CoreFeature* object, int count);

    std::vector<CoreFeature*> features_;
    // Beside each entry of features_: the entry's live name when it is a DriverFeature, so that a
    // look-up by name compares in place; null for any other kind, which is asked through its
    // getter.
    std::vector<const std::string*> featureNames_;
    // Position in features_ of the first DriverFeature of each name, for look-ups by name. Built
    // on first use and rebuilt after any feature is renamed; not used while the list holds other
    // kinds of object, whose names only their getters know.
    std::unordered_map<std::string, std::size_t> nameIndex_;
    unsigned long indexedRenames_ = 0;
    bool indexBuilt_ = false;
    std::size_t otherKinds_ = 0;
    const CoreFeature* findIndexed(const std::string& name);
    std::vector<DriverFeatureStaticGroup*> staticGroups_;
    std::vector<DriverFeatureDynamicGroup*> dynamicGroups_;
    std::vector<Owned> owned_;
};
