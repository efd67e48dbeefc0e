// Interfaces of a feature option. Code outside libfeatures reaches options only through these.
#pragma once

#include <string>

#include <features/FeatureTypes.h>

class CoreOption {
  public:
    // Text properties: "DisplayText", "Name", "PJLCommand", "PSCommand", "ZOLTCommand",
    // "ZOLTTicketCommand". Flag properties: "Sensitivity", "Visibility".
    virtual bool getOptionProperty(const std::string& key, std::string& value) const = 0;
    virtual bool getOptionProperty(const std::string& key, bool& value) const = 0;
    virtual bool setOptionProperty(const std::string& key, const std::string& value) = 0;
    virtual bool setOptionProperty(const std::string& key, bool value) = 0;

    // A string literal would otherwise pick the bool overload.
    bool setOptionProperty(const std::string& key, const char* value)
    {
        return setOptionProperty(key, std::string(value ? value : ""));
    }

  protected:
    CoreOption() = default;
    CoreOption(const CoreOption&) = default;
    CoreOption& operator=(const CoreOption&) = default;
    ~CoreOption() = default;
};

class IntermediateCoreOption : public CoreOption {
  public:
    // True when no constraint holds the option.
    virtual bool isUnconstrained() const = 0;
    // Adds the mark; false when it was already there.
    virtual bool imposeConstraint(const ConstraintID& id) = 0;
    // Removes the mark; false when it was not there.
    virtual bool removeConstraint(const ConstraintID& id) = 0;

  protected:
    IntermediateCoreOption() = default;
    IntermediateCoreOption(const IntermediateCoreOption&) = default;
    IntermediateCoreOption& operator=(const IntermediateCoreOption&) = default;
    ~IntermediateCoreOption() = default;
};
