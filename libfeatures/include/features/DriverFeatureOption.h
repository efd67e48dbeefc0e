// One choice of a MultiSelect feature.
#pragma once

#include <set>
#include <string>

#include <features/CoreOption.h>

// Holds one choice's name, display text, command texts and two flags, reached by property key
// through separate text and bool overloads. Constraint marks are kept apart from the flags, in a
// set, so several constraints can hold the option at once and each is lifted by its own ID. The
// option is unconstrained only when no mark is left.
class DriverFeatureOption final : public IntermediateCoreOption {
  public:
    DriverFeatureOption();
    explicit DriverFeatureOption(const std::string& name);
    ~DriverFeatureOption() = default;

    bool getOptionProperty(const std::string& key, std::string& value) const override;
    bool getOptionProperty(const std::string& key, bool& value) const override;
    bool setOptionProperty(const std::string& key, const std::string& value) override;
    bool setOptionProperty(const std::string& key, bool value) override;
    using CoreOption::setOptionProperty;

    bool isUnconstrained() const override;
    bool imposeConstraint(const ConstraintID& id) override;
    bool removeConstraint(const ConstraintID& id) override;

    // Refers to the live set, so marks added or removed later show through it.
    const std::set<ConstraintID>& constraintIDs() const { return constraintIDs_; }

  private:
    std::string* textField(int keyIndex);
    const std::string* textField(int keyIndex) const;
    bool* flagField(int keyIndex);
    const bool* flagField(int keyIndex) const;
    void logUnrecognized(const char* prefix, const std::string& key) const;

    bool sensitivity_ = true;
    bool visibility_ = true;
    std::string name_;
    std::string displayText_;
    std::string pjlCommand_;
    std::string psCommand_;
    std::string ticketCommand_;
    std::string ticketExtraCommand_;
    std::set<ConstraintID> constraintIDs_;
};
