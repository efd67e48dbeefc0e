#include <uikit/GlobalDriverInfo.h>

#include "HostInternal.h"

#include <algorithm>
#include <cstring>

bool GlobalDriverInfo::translateMessage(const char* key, char* buffer, std::size_t size) const
{
    if (key == nullptr || buffer == nullptr || size == 0) return false;
    std::string text = key;
    bool found = false;
    if (translate_) {
        for (const auto& [from, to] : translations_) {
            if (from == key) {
                text = to;
                found = true;
            }
        }
        std::string fromDatabase;
        if (!found && translator_ != nullptr && translator_(key, fromDatabase)) {
            text = fromDatabase;
            found = true;
        }
    }
    // The callers' buffers are fixed; what does not fit is cut, never written past.
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return found;
}

void GlobalDriverInfo::addTranslation(const std::string& key, const std::string& text)
{
    translations_.emplace_back(key, text);
}

const char* GlobalDriverInfo::getNextTargetFileName(bool first)
{
    if (first) nextFile_ = 0;
    if (nextFile_ >= files_.size()) return nullptr;
    return files_[nextFile_++].c_str();
}

void GlobalDriverInfo::removeFeatureFromCLOptionList(const char* list)
{
    if (list == nullptr) return;
    const std::string names = list;
    std::size_t start = 0;
    while (start < names.size()) {
        const std::size_t end = std::min(names.find(',', start), names.size());
        if (end > start) removed_.push_back(names.substr(start, end - start));
        start = end + 1;
    }
}
