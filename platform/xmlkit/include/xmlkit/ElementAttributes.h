#pragma once

#include <array>
#include <cstddef>
#include <forward_list>
#include <string>

#include <basekit/AttributeMap.h>
#include <basekit/NameIndex.h>
#include <xmlkit/XMLParserInstance.h>

namespace kest::xml {

// The attributes of one element that a loader reads, by the loader's own key enumeration. A
// definition holds hundreds of elements, each with a few of the names a loader asks for: one walk
// over the attributes present finds them all, where a look-up per name searched a map again for
// every name that is absent. The values stay where they are (in the map or in the document), so
// the view lives no longer than they do.
//
// `names` holds the loader's attribute names, indexed by Key.
template <class Key, std::size_t N>
class ElementAttributes {
  public:
    using Names = kest::NameIndex<N>;

    ElementAttributes(const Names& names, const AttributeMap& attributes) : names_(names)
    {
        for (const auto& [key, value] : attributes) place(key.c_str(), value.c_str());
    }
    // Straight from the element, read as XMLParserInstance::getElementAttributes reads it.
    ElementAttributes(const Names& names, const XMLElement* element) : names_(names)
    {
        FetchXMLParserInstance()->visitElementAttributes(
            element,
            [](void* context, const char* key, const char* value, bool lasting) {
                auto* self = static_cast<ElementAttributes*>(context);
                self->place(key, lasting ? value : self->joined_.emplace_front(value).c_str());
            },
            this);
    }
    ElementAttributes(const ElementAttributes&) = delete;
    ElementAttributes& operator=(const ElementAttributes&) = delete;

    // The value, or null when the element does not have the attribute.
    const char* find(Key key) const { return values_[static_cast<std::size_t>(key)]; }
    bool text(Key key, std::string& out) const
    {
        const char* value = find(key);
        if (value == nullptr) return false;
        out = value;
        return true;
    }
    // The value, empty when absent.
    std::string text(Key key) const
    {
        const char* value = find(key);
        return value != nullptr ? std::string(value) : std::string();
    }

  private:
    void place(const char* key, const char* value)
    {
        const int index = names_.find(key);
        if (index >= 0) values_[static_cast<std::size_t>(index)] = value;
    }

    const Names& names_;
    std::array<const char*, N> values_{};
    // Values joined from several parts, rare: an empty list allocates nothing.
    std::forward_list<std::string> joined_;
};

}  // namespace kest::xml
