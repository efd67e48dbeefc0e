// The special pages list as an optional part: what the shared layers ask of it, filled in when
// the part is linked into the plugin.
#include <productplugin/OptionalParts.h>

#include <deque>

#include <productplugin/PluginGlobals.h>
#include <productplugin/SpecialPagesDialogs.h>
#include <productplugin/SpecialPagesObjectList.h>

namespace {

// A repeated start-up makes a new list; the ones it replaces live on until the process ends.
void createList()
{
    static auto* lists = new std::deque<SpecialPagesObjectList>;
    pSPObjList = &lists->emplace_back();
}

void showList()
{
    if (pSPObjList) pSPObjList->updateGUIList();
}

void deleteAll()
{
    if (pSPObjList) pSPObjList->ObjectListDeleteAll();
}

void removeCover()
{
    if (!pSPObjList) return;
    // As a front cover alone, the entry goes whole, also one that held both covers.
    if (SpecialPagesObject* cover = pSPObjList->fetchCoverPage()) {
        cover->setPageType(kFrontCover);
        pSPObjList->ObjectListDelete(0);
    }
}

// Removes the list entries of the page types from position 0 on.
void removeEntries(bool (*ofKind)(int pageType))
{
    if (!pSPObjList) return;
    for (int position = 0; SpecialPagesObject* entry = pSPObjList->fetchPageAtIndex(position);) {
        // A deleted entry's successor moves up to the same position.
        if (ofKind(entry->getPageType())) {
            if (!pSPObjList->ObjectListDelete(position)) ++position;
        } else {
            ++position;
        }
    }
}

void saveEntries(int kind)
{
    SaveSpecialPageData(kind);
}

[[maybe_unused]] const bool kInstalled = [] {
    kest::SpecialPagesPart& part = kest::SpecialPagesEntries();
    part.createList = &createList;
    part.showList = &showList;
    part.deleteAll = &deleteAll;
    part.openCoverDialog = &kest::OpenListedCoverDialog;
    part.cancelCoverDialog = &kest::CancelListedCoverDialog;
    part.removeCover = &removeCover;
    part.removeEntries = &removeEntries;
    part.saveEntries = &saveEntries;
    return true;
}();

}  // namespace
