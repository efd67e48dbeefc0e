#include <basekit/AttributeMap.h>

#include <basekit/Utilities.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A key is taken up to its first NUL byte, as a C-string key would be.
std::string KeyText(const std::string& key)
{
    return std::string(key.c_str());
}

}  // namespace

const UnicodeString* AttributeMap::lookup(const std::string& key) const
{
    // Lookups run for every attribute of every definition: the key is looked up as it stands
    // first. No stored key holds a NUL byte (operator[] cuts them there), so a match means the key
    // has none either; only a miss needs the cut key tried.
    auto found = attributes_.find(key);
    if (found == attributes_.end() && key.find('\0') != std::string::npos) {
        found = attributes_.find(KeyText(key));
    }
    return found != attributes_.end() ? &found->second : nullptr;
}

bool AttributeMap::loadMapVariable(const std::string& key, UnicodeString& out) const
{
    if (const UnicodeString* value = lookup(key)) {
        out = *value;
        return true;
    }
    out.clear();
    return false;
}

bool AttributeMap::loadMapVariable(const std::string& key, UnicodeString& out,
                                   const UnicodeString& defaultValue) const
{
    if (const UnicodeString* value = lookup(key)) {
        out = *value;
        return true;
    }
    out = defaultValue;
    return false;
}

bool AttributeMap::loadMapVariable(const std::string& key, bool& out, bool defaultValue) const
{
    if (const UnicodeString* value = lookup(key)) {
        out = value->compare("True", false) == 0;
        return true;
    }
    out = defaultValue;
    return false;
}

bool AttributeMap::loadMapVariable(const std::string& key, int& out, int defaultValue) const
{
    if (const UnicodeString* value = lookup(key)) {
        out = kest::ToInt(value->c_str());
        return true;
    }
    out = defaultValue;
    return false;
}

bool AttributeMap::loadMapVariable(const std::string& key, double& out, double defaultValue) const
{
    if (const UnicodeString* value = lookup(key)) {
        out = std::strtod(value->c_str(), nullptr);
        return true;
    }
    out = defaultValue;
    return false;
}

bool AttributeMap::loadMapVariable(const std::string& key, const char*& out,
                                   const char* defaultValue) const
{
    if (const UnicodeString* value = lookup(key)) {
        out = value->c_str();
        return true;
    }
    out = defaultValue;
    return false;
}

bool AttributeMap::loadMapVariable(const std::string& key, std::string& out,
                                   const char* defaultValue) const
{
    if (const UnicodeString* value = lookup(key)) {
        out = value->c_str();
        return true;
    }
    if (defaultValue != nullptr) {
        out = defaultValue;
    } else {
        out.clear();
    }
    return false;
}

UnicodeString& AttributeMap::operator[](const std::string& key)
{
    if (key.find('\0') == std::string::npos) return attributes_[key];
    return attributes_[KeyText(key)];
}

void AttributeMap::removeMapVariable(const std::string& key)
{
    attributes_.erase(KeyText(key));
}

void AttributeMap::clear()
{
    attributes_.clear();
}

bool AttributeMap::fetchIteratorByIndex(const long& index, iterator& position)
{
    // A negative index counts as 0; an empty map has no entry to give for it.
    if (index >= static_cast<long>(attributes_.size()) || attributes_.empty()) {
        return false;
    }
    position = attributes_.begin();
    for (long step = 0; step < index; ++step) {
        ++position;
    }
    return true;
}

bool AttributeMap::fetchAttributeValueByIndex(const long& index, std::string& key,
                                              UnicodeString& value)
{
    iterator position;
    if (!fetchIteratorByIndex(index, position)) {
        return false;
    }
    key = position->first;
    value = position->second;
    return true;
}

bool AttributeMap::fetchAttributeValueByIndex(const long& index, std::string& key,
                                              std::string& value)
{
    iterator position;
    if (!fetchIteratorByIndex(index, position)) {
        return false;
    }
    key = position->first;
    value = position->second.c_str();
    return true;
}

const std::string& AttributeMap::operator()(long index)
{
    iterator position;
    if (fetchIteratorByIndex(index, position)) {
        return position->first;
    }
    static const std::string emptyKey;
    return emptyKey;
}

UnicodeString& AttributeMap::operator[](long index)
{
    iterator position;
    if (fetchIteratorByIndex(index, position)) {
        return position->second;
    }
    // Reset on every use, so a write through an earlier out-of-range result is not
    // seen by the next one.
    static UnicodeString emptyValue;
    emptyValue.clear();
    return emptyValue;
}

void AttributeMap::dumpStringMapContents() const
{
    // Through stdio: <iostream> would set the standard streams up at every load of the library.
    for (const auto& [key, value] : attributes_) {
        std::string line = key;
        line += " == ";
        line += value.c_str();
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
}
