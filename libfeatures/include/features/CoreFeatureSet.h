// Interface of the master feature list.
#pragma once

#include <string>

#include <features/CoreFeature.h>
#include <features/FeatureTypes.h>

class CoreFeatureSet {
  public:
    // Writes the whole model to standard output.
    virtual void dumpFeatureListValues() = 0;
    // Number of features (groups are not counted).
    virtual int GetNumberOfFeatures() const = 0;
    virtual CoreFeature* GetFeatureInFeatureListByIndex(int index) = 0;
    // First object named name: features, then static groups, then dynamic groups.
    virtual CoreFeature* FindFeatureInFeatureList(const std::string& name) = 0;
    // First object whose text property equals value, searched in the same order.
    virtual CoreFeature* FindFeatureByAttribute(const std::string& property,
                                                const std::string& value) = 0;
    // Creates nothing; options are made only by the feature XML loader.
    virtual bool CreateOptionForFeature(const std::string& featureName,
                                        const std::string& optionName, int index) = 0;
    // Kinds 0 (PJL) and 1 (PostScript) replace out; kind 2 writes a job ticket into out.
    // includeInstallableOptions matters for kind 2 only; the two texts go to the ticket writer.
    virtual void serialize(std::string& out, FeatureCommandType kind,
                           bool includeInstallableOptions, const char* ticketArgument1,
                           const char* ticketArgument2) = 0;
    // Every feature's current value back to its default; the update callback runs once.
    virtual void setFeaturesToDefaultValues() = 0;

  protected:
    CoreFeatureSet() = default;
    CoreFeatureSet(const CoreFeatureSet&) = default;
    CoreFeatureSet& operator=(const CoreFeatureSet&) = default;
    ~CoreFeatureSet() = default;
};
