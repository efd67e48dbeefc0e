// What every older line keeps of its model: the profile of the model that started, over its own
// profile type (which embeds the common OlderModelProfile as `common`), and the feature lists it
// exports by name, pointed at the model's.
#pragma once

#include <olderplugin/OlderModelProfile.h>

#include <cstddef>

namespace older {

template <typename LineProfile>
class LineProfileSlot {
  public:
    // The profile of the model that started; the line's defaults before start-up.
    const LineProfile& get() const { return active_ != nullptr ? *active_ : Defaults(); }
    // Makes a model's profile the one the line's code and the shared routines read, and the one
    // the host keeps for the libraries the model's window loads.
    void use(const LineProfile& profile)
    {
        active_ = &profile;
        SetActiveProfile(&profile.common);
        PublishModelProfile(&profile.common);
    }

  private:
    static const LineProfile& Defaults()
    {
        static const LineProfile kLineDefaults{};
        return kLineDefaults;
    }
    const LineProfile* active_ = nullptr;
};

// A feature list the line exports by name (data the host reads) and the member of the line's lists
// that holds the model's text.
template <typename Lists>
struct ExportedList {
    const char** exported;
    const char* Lists::*text;
};

// Points each exported list at the model's text.
template <typename Lists, std::size_t N>
void UseExportedLists(const Lists& lists, const ExportedList<Lists> (&table)[N])
{
    for (const ExportedList<Lists>& row : table) *row.exported = lists.*row.text;
}

}  // namespace older
