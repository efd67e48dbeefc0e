// What the special pages tests read and do on the host: the list's entries in order, the rows the
// tab shows, a typed entry and a feature's option.
#pragma once

#include <olderplugin/SpecialPages.h>

#include <uikit/Host.h>
#include <uikit/ZoltRead.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// A new entry of the type and pages, put into pSPObjList.
inline SpecialPagesObject* SpecialPagesAdd(int type, int first, int last)
{
    auto* entry = new SpecialPagesObject;
    entry->setPageType(type);
    entry->setPageRange(first, last);
    pSPObjList->addSpecialPage(entry);
    return entry;
}

// The pages of each entry the list holds once a settings file has been read back that saved the
// exception pages (page type `type`) 1-3 one-sided and then 2-9 two-sided on the short edge, as
// two Adds may list them; the sides of the last entry after them.
inline std::vector<std::string> OverlappingSavedExceptionsRead(ZoltRead& reader, int type)
{
    std::string file = R"(<ZoltSettings Version="1">
  <SpecialPageGroup Type="#">
    <SpecialPage Kind="Exception" Type="#" First="1" Last="3" Duplex="1"/>
    <SpecialPage Kind="Exception" Type="#" First="2" Last="9" Duplex="3"/>
  </SpecialPageGroup>
</ZoltSettings>)";
    for (std::size_t at = file.find('#'); at != std::string::npos; at = file.find('#'))
        file.replace(at, 1, std::to_string(type));
    std::vector<std::string> ranges;
    if (!reader.parseZoltFile(file.c_str(), false) || !UpdateZOLTSpecialPages()) return ranges;
    for (std::size_t i = 0; i < pSPObjList->size(); ++i)
        ranges.push_back(pSPObjList->at(i)->getRangeText());
    if (pSPObjList->size() != 0)
        ranges.push_back(std::to_string(pSPObjList->at(pSPObjList->size() - 1)->getDuplexType()));
    return ranges;
}

// An entry whose paper is the dialogs' current choice, as the save step makes it: `option` is an
// insert's quantity or an exception's sides, `tabs` a pre-cut tab number (0 none).
inline SpecialPagesObject* SpecialPagesAddSaved(int type, int first, int last, int option,
                                                int tabs = 0)
{
    auto* entry = new SpecialPagesObject;
    entry->setPageType(type);
    entry->setPageRange(first, last);
    if (older::IsCover(type)) entry->saveCoverMedia();
    if (older::IsInsert(type)) {
        entry->saveInsertMedia();
        entry->setInsertQuantity(option);
    }
    if (type == older::SPLine().types.exceptionPages) {
        entry->saveExceptionMedia();
        entry->setDuplexType(option);
    }
    if (tabs != 0) entry->setNumberInSequence(tabs);
    pSPObjList->addSpecialPage(entry);
    return entry;
}

// With the Add Inserts dialog open, the insert menu's option chosen as the user does (the menu's
// callback run as the host runs it).
inline bool SpecialPagesChooseInsertPaper(const char* feature, int index)
{
    if (!SetFeatureWithIndex(feature, index, 4, 0)) return false;
    InsertMediaSelectionCB();
    return true;
}

// One insert after the first page added through the Add Inserts dialog over an emptied list: the
// insert menu `feature` at `index`, then `inDialog` (what the user does next with the dialog open),
// then OK. Into `lines` what `assemble` writes for the insert; false when the menu has no such
// option or the list does not hold that one insert.
template <class InDialog>
bool SpecialPagesInsertLines(const char* feature, int index,
                             void (SpecialPagesObject::*assemble)(std::string&, bool) const,
                             std::string& lines, InDialog&& inDialog)
{
    if (pSPObjList != nullptr) pSPObjList->ObjectListDeleteAll();
    SPInvokeAddInsertsUI();
    if (!SpecialPagesChooseInsertPaper(feature, index)) return false;
    inDialog();
    SetFeatureWithIndex("SPAddInsertOptions", 0, 4, 0);
    SPAddInsertsOK();
    if (pSPObjList == nullptr || pSPObjList->size() != 1) return false;
    lines.clear();
    (pSPObjList->at(0)->*assemble)(lines, false);
    return true;
}
inline bool SpecialPagesInsertLines(const char* feature, int index,
                                    void (SpecialPagesObject::*assemble)(std::string&, bool) const,
                                    std::string& lines)
{
    return SpecialPagesInsertLines(feature, index, assemble, lines, [] {});
}

// The page type and first page of each entry of pSPObjList, in list order.
inline std::vector<std::pair<int, int>> SpecialPagesOrder()
{
    std::vector<std::pair<int, int>> entries;
    for (std::size_t i = 0; i < pSPObjList->size(); ++i) {
        int first = 0;
        int last = 0;
        pSPObjList->at(i)->getPageRange(first, last);
        entries.emplace_back(pSPObjList->at(i)->getPageType(), first);
    }
    return entries;
}

// The first two columns of each row the tab shows ("3/Insert").
inline std::vector<std::string> SpecialPagesRows(ComponentDirector& director)
{
    std::vector<std::string> shown;
    for (const auto& row : director.widget("SpecialPagesList")->rows)
        shown.push_back(row.at(0) + "/" + row.at(1));
    return shown;
}

inline void TypeInto(const char* entry, const char* text)
{
    SetWidgetPropertyByName(entry, "Value", text, 0, 0, 0.0f);
}

inline int FeatureIndex(const char* feature)
{
    int at = 0;
    GetFeatureOptValue(feature, &at);
    return at;
}

// The list saved into a settings file at `path` as the window saves it; the file's text, "" when
// it could not be written or the list not put into it.
inline std::string SpecialPagesSavedSettings(const std::string& path)
{
    if (!WriteZOLT(path.c_str(), false)) return "";
    const bool listed = ProcessZOLTSpecialPages();
    if (!WriteZOLTEnd() || !listed) return "";
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a special pages test leaves behind goes: the list, the dialogs' state, open popups.
inline void SpecialPagesReset()
{
    delete pSPObjList;
    pSPObjList = nullptr;
    older::SPDialogState() = older::SpecialPagesDialogState{};
    while (!CurrentPopupText().empty()) CloseCurrentPopupDialog();
}
