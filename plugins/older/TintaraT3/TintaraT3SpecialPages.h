// The Tintara T3's special pages: the second line's page types and dialogs, their groups written
// inside the job's "@PJL VRMK" ticket, the model's paper types (pre-cut tabs with the tab
// stock's order count) and the dialogs' limits.
#pragma once

#include <olderplugin/OlderLineTables.h>
#include <olderplugin/SecondLineSpecialPages.h>
#include <olderplugin/VrmkLineTicket.h>

namespace older::models {

// The type menus' options after the automatic type (the job's types but the automatic and the
// printer's default) and the ticket's keyword of each; the automatic type writes none.
inline constexpr OlderZoltMediaRow kTintaraT3TypeRows[] = {
    {"Plain", "media-type", "keyword", "stationery"},
    {"PlainReloaded", "media-type", "keyword", "stationery-reloaded"},
    {"Punched", "media-type", "keyword", "stationery-pre-punched"},
    {"LtCardPunched", "media-type", "keyword", "cardstock-lightweight-pre-punched"},
    {"CardPunched", "media-type", "keyword", "cardstock-pre-punched"},
    {"HvyCardPunched", "media-type", "keyword", "cardstock-heavyweight-pre-punched"},
    {"ExHvyCardPunched", "media-type", "keyword", "cardstock-extra-heavyweight-pre-punched"},
    {"Letterhead", "media-type", "keyword", "stationery-letterhead"},
    {"Transparency", "media-type", "keyword", "transparency"},
    {"Heavyweight", "media-type", "keyword", "stationery-heavyweight"},
    {"HeavyweightReloaded", "media-type", "keyword", "stationery-heavyweight-reloaded"},
    {"Cardstock", "media-type", "keyword", "cardstock"},
    {"CardstockReloaded", "media-type", "keyword", "cardstock-reloaded"},
    {"HvyCardstock", "media-type", "keyword", "cardstock-heavyweight"},
    {"HvyCardstockReloaded", "media-type", "keyword", "cardstock-heavyweight-reloaded"},
    {"ExHeavyweight", "media-type", "keyword", "cardstock-extra-heavyweight"},
    {"ExHeavyweightReloaded", "media-type", "keyword", "cardstock-extra-heavyweight-reloaded"},
    {"Recycled", "media-type", "keyword", "stationery-recycled"},
    {"Labels", "media-type", "keyword", "labels"},
    {"HvyLabels", "media-type", "keyword", "labels-heavyweight"},
    {"ExHvyLabels", "media-type", "keyword", "labels-extra-heavyweight"},
    {"Preprint", "media-type", "keyword", "stationery-pre-printed"},
    {"Envelope", "media-type", "keyword", "envelope"},
    {"Gloss", "media-type", "keyword", "stationery-glossy"},
    {"GlossReloaded", "media-type", "keyword", "stationery-glossy-reloaded"},
    {"GlossCardstock", "media-type", "keyword", "cardstock-glossy"},
    {"GlossCardstockReloaded", "media-type", "keyword", "cardstock-glossy-reloaded"},
    {"HvyGloss", "media-type", "keyword", "cardstock-heavyweight-glossy"},
    {"HvyGlossReloaded", "media-type", "keyword", "cardstock-heavyweight-glossy-reloaded"},
    {"PreCutTabs", "media-type", "keyword", "pre-cut-tabs", OlderZoltLineForm::Usual,
     "media-order-count", kZoltTabOrderCount},
    {"CardPreCutTabs", "media-type", "keyword", "cardstock-pre-cut-tabs", OlderZoltLineForm::Usual,
     "media-order-count", kZoltTabOrderCount},
    {"HvyCardPreCutTabs", "media-type", "keyword", "cardstock-heavyweight-pre-cut-tabs",
     OlderZoltLineForm::Usual, "media-order-count", kZoltTabOrderCount},
    {"ExHvyCardPreCutTabs", "media-type", "keyword", "cardstock-extra-heavyweight-pre-cut-tabs",
     OlderZoltLineForm::Usual, "media-order-count", kZoltTabOrderCount},
    {"Custom1", "media-type", "keyword", "custom1"},
    {"Custom2", "media-type", "keyword", "custom2"},
    {"Custom3", "media-type", "keyword", "custom3"},
    {"Custom4", "media-type", "keyword", "custom4"},
    {"Custom5", "media-type", "keyword", "custom5"},
    {"FabricTransfer", "media-type", "keyword", "fabric-transfer"},
    {"Other", "media-type", "keyword", "other"},
};

// The four pre-cut tab types of the special pages' type menus (after the automatic type), and of
// the job's type menu.
inline constexpr int kTintaraT3FirstTabStockType = 30;
inline constexpr int kTintaraT3LastTabStockType = 33;
inline constexpr int kTintaraT3FirstMainTabStockType = 31;
inline constexpr int kTintaraT3LastMainTabStockType = 34;

inline constexpr OlderSpecialPages kTintaraT3SpecialPages = [] {
    OlderSpecialPages pages = older::secondline::kSpecialPages;
    // The paper menus open with the job's size and the automatic type and colour; while all
    // three stand there the summary names the size alone.
    pages.sizeSuffix = "JobSize";
    pages.typeSuffix = "AutoType";
    pages.colorSuffix = "AutoColor";
    pages.shortSummaryAtDefaults = true;
    pages.typeRows = kTintaraT3TypeRows;
    pages.zoltForm = {.linePrefix = older::kVrmkPrefix,
                      .setDepth = 0,
                      .valueDepth = 0,
                      .fieldDepth = 1,
                      .mediaDepth = 1,
                      .framed = false,
                      .exceptionMediaBeforePages = true};
    pages.limits = {
        .listPages = 1000,
        .tooManyPagesMessage = "Please enter no more than 1000 page numbers.",
        .highestPage = 65000,
        .highestPageKey = "Please enter page number(s) that are less than or equal to 65000",
        .entriesOfKind = 250,
        .insertedSheets = 99999,
        .insertPagesAtOnce = 250};
    pages.bookletSameCoversFrontOnly = true;
    // A new exception over listed ones cuts them back, so the list never holds a page twice.
    pages.exceptionsCutOverlaps = true;
    // Exception pages may keep the job's sides (no sides line) or force one of the three.
    pages.sidesWords = older::firstline::kSidesWords;
    pages.sidesKeywords = older::firstline::kSidesKeywords;
    // Special pages are placed in a collated job without separators.
    pages.collationLock = "PKeyCollateStaple";
    pages.separatorLock = "SeparatorType";
    pages.exceptionTabNumber = "NumberInSequence5";
    pages.exceptionTabList = ",NumberInSequence5,";
    pages.coverTabDialog = "CoversPreCutTabSetupDialog";
    pages.coverTabList = ",NumberInSequence3,NumberInSequence4,";
    pages.frontTabNumber = "NumberInSequence3";
    pages.backTabNumber = "NumberInSequence4";
    // The first custom type, after the four tab stocks, leaves the set-up disarmed.
    pages.tabRearmExceptType = kTintaraT3LastTabStockType + 1;
    // Inserts may come from the post-fuser inserter.
    pages.inserterChoice = "InsertInserterMenuItem";
    // An edited insert or exception keeps its pages (moving one is a delete and an add) and its
    // own tab number.
    pages.editLocksPages = true;
    pages.editKeepsTabNumber = true;
    return pages;
}();

}  // namespace older::models
