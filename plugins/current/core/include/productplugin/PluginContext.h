// What the plugin's work runs on: the feature set, the driver options, the translator, the media
// lookup, the fax session and the model's profile. The print road, the ticket writers and the
// loader take it as an argument; a callback, whose C signature the host fixes, fetches it once at
// its start (CurrentPluginContext) and hands it down, so nothing below reaches for the globals.
//
// Start-up binds it once (BindPluginContext, from the entry phases); the named globals of
// PluginGlobals.h, which the host and older code look up by name, are the handles it binds, so
// both always name the same objects. A test may run the code on a context of its own
// (ScopedPluginContext) without touching the globals.
#pragma once

class AbstractMediaLookup;
class AttributeMap;
class DBTranslator;
class DriverFeatureSet;
class Solent5Fax;

namespace kest {

struct ModelProfile;

struct PluginContext {
    DriverFeatureSet* features = nullptr;
    // The driver attribute map of phase 1; null when the host gave none.
    AttributeMap* driverOptions = nullptr;
    DBTranslator* translator = nullptr;
    // Null when the loading process provides no media lookup.
    AbstractMediaLookup* mediaLookup = nullptr;
    // Null until the fax component started, and always for a model without LAN fax.
    Solent5Fax* faxSession = nullptr;
    // Never null in a context CurrentPluginContext gives.
    const ModelProfile* profile = nullptr;

    const ModelProfile& model() const { return *profile; }
    // The driver options, or an empty map when there are none.
    const AttributeMap& options() const;
};

// The context a callback runs on: the one a test put in place, else the one start-up bound.
PluginContext CurrentPluginContext();

// Start-up's one binding: points the named globals at what start-up has loaded (the fax session
// is bound by the fax component when it starts, the profile is the plugin's own).
void BindPluginContext(const PluginContext& context);

namespace detail {
// Puts context (null: the bound one) in place of the context callbacks run on; returns the one it
// replaces. For ScopedPluginContext only.
const PluginContext* ReplacePluginContext(const PluginContext* context);
}  // namespace detail

// For as long as it lives, CurrentPluginContext gives this context: the callbacks a feature set
// calls while the print road or a ticket file serialises it run on the context the caller was
// handed, and a test runs code on a context of its own. The named globals stay as they are.
class ScopedPluginContext {
  public:
    explicit ScopedPluginContext(const PluginContext& context)
        : context_(context), previous_(detail::ReplacePluginContext(&context_))
    {}
    ~ScopedPluginContext() { detail::ReplacePluginContext(previous_); }
    ScopedPluginContext(const ScopedPluginContext&) = delete;
    ScopedPluginContext& operator=(const ScopedPluginContext&) = delete;

  private:
    PluginContext context_;
    const PluginContext* previous_;
};

}  // namespace kest
