// The job's list of special pages as far as the entry phases and the job ticket code need it.
#include <productplugin/SpecialPagesObjectList.h>

#include <basekit/Logging.h>
#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>

namespace {

using kest::kModuleDriverFeature;
using kest::kModuleProductPlugin;

bool isCover(int pageType)
{
    return pageType >= kFrontCover && pageType <= kFrontBackCoverDifferent;
}

bool isInsert(int pageType)
{
    return pageType == kInsertBeforeFirstPage || pageType == kInsertAfterPage;
}

// Empties a dynamic group of the list view; false (logged) when the model has no such group.
bool emptyGroup(const char* name)
{
    CoreFeature* feature = pMasterFeatureList ? pMasterFeatureList->FindFeatureInFeatureList(name) : nullptr;
    auto* group = feature && feature->getFeatureType() == FEATURE_TYPE_DYNAMIC_GROUP
                      ? dynamic_cast<CoreFeatureGroup*>(feature)
                      : nullptr;
    if (!group) {
        LogMessage(2, kModuleDriverFeature,
                   (std::string("updateGUIList() - Couldn't attach to ") + name + " feature").c_str());
        return false;
    }
    for (int count = group->getNumDynamicEntries(); count > 0; --count) {
        if (!group->removeDynamicEntryByIndex(count - 1)) break;
    }
    return true;
}

}  // namespace

void SpecialPagesObjectList::addSpecialPage(SpecialPagesObject* raw)
{
    std::unique_ptr<SpecialPagesObject> entry(raw);
    if (!entry) return;
    selectedRow_ = -1;
    SetFeatureIntValue("SpecialPagesListBoxDataGroup", "RecordInFocus", -1);
    const int pageType = entry->getPageType();
    auto position = entries_.end();
    if (isCover(pageType)) {
        position = entries_.begin();
    } else {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            const SpecialPagesObject& placed = **it;
            if (isCover(placed.getPageType())) continue;
            if (entry->rangeStart() < placed.rangeStart() ||
                (entry->rangeStart() == placed.rangeStart() && isInsert(placed.getPageType()) &&
                 pageType == kExceptionRange)) {
                position = it;
                break;
            }
        }
    }
    entries_.insert(position, std::move(entry));

    if (isCover(pageType)) {
        hasCover_ = true;
    } else if (isInsert(pageType)) {
        if (!SetFeatureIntValue("NumInserts", "CurrentIntValue", ++insertCount_)) {
            LogMessage(2, kModuleProductPlugin, "addSpecialPage() - Cannot find feature NumInserts");
        }
    } else if (pageType == kExceptionRange) {
        if (!SetFeatureIntValue("NumExceptions", "CurrentIntValue", ++exceptionCount_)) {
            LogMessage(2, kModuleProductPlugin, "addSpecialPage() - Cannot find feature NumExceptions");
        }
    }
}

SpecialPagesObject* SpecialPagesObjectList::fetchCoverPage()
{
    if (entries_.empty()) return nullptr;
    walkPosition_ = 0;
    return isCover(entries_.front()->getPageType()) ? entries_.front().get() : nullptr;
}

SpecialPagesObject* SpecialPagesObjectList::fetchPageAtIndex(int position)
{
    if (entries_.empty() || position >= size()) return nullptr;
    walkPosition_ = position < 0 ? 0 : position;
    return entries_[walkPosition_].get();
}

bool SpecialPagesObjectList::ObjectListDelete(int position)
{
    if (position < 0 || position >= size()) return false;
    SpecialPagesObject& entry = *entries_[position];
    switch (entry.getPageType()) {
    case kFrontBackCoverSame:
    case kFrontBackCoverDifferent:
        // Of a two-cover entry one cover goes: the entry stays as a single cover.
        entry.setPageType(entry.getPageType() == kFrontBackCoverSame ? kFrontCover : kBackCover);
        updateGUIList();
        return true;
    case kFrontCover:
    case kBackCover:
        if (!SetFeatureIntValue("CoverOptions", "CurrentIntValue", 0)) {
            LogMessage(2, kModuleProductPlugin, "ObjectListDelete() - Cannot find feature CoverOptions");
            return false;
        }
        hasCover_ = false;
        break;
    case kInsertBeforeFirstPage:
    case kInsertAfterPage:
        if (!SetFeatureIntValue("NumInserts", "CurrentIntValue", insertCount_ - 1)) {
            LogMessage(2, kModuleProductPlugin, "ObjectListDelete() - Cannot find feature NumInserts");
            return false;
        }
        --insertCount_;
        break;
    case kExceptionRange:
        if (!SetFeatureIntValue("NumExceptions", "CurrentIntValue", exceptionCount_ - 1)) {
            LogMessage(2, kModuleProductPlugin, "ObjectListDelete() - Cannot find feature NumExceptions");
            return false;
        }
        --exceptionCount_;
        break;
    default: break;
    }
    entries_.erase(entries_.begin() + position);
    walkPosition_ = -1;
    updateGUIList();
    return true;
}

bool SpecialPagesObjectList::ObjectListDeleteAll()
{
    entries_.clear();
    walkPosition_ = -1;
    insertCount_ = 0;
    exceptionCount_ = 0;
    hasCover_ = false;
    if (!SetFeatureIntValue("NumInserts", "CurrentIntValue", 0)) {
        LogMessage(2, kModuleProductPlugin, "ObjectListDeleteAll() - Cannot find feature NumInserts");
    }
    if (!SetFeatureIntValue("NumExceptions", "CurrentIntValue", 0)) {
        LogMessage(2, kModuleProductPlugin, "ObjectListDeleteAll() - Cannot find feature NumExceptions");
    }
    updateGUIList();
    return true;
}

void SpecialPagesObjectList::updateGUIList()
{
    // The rows of the entries come with the special pages display; the groups start empty.
    emptyGroup("SpecialPagesListBoxDataGroup");
    emptyGroup("ExceptionsDataGroup");
    emptyGroup("InsertsDataGroup");
}
