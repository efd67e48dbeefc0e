// The older host's record of one special page's media, exchanged with the plugins' special pages
// through the host's settings writers and reader, and the ZOLT ticket texts the host frames a
// job's special-page ticket with.
#pragma once

#include <cstddef>
#include <cstdint>

// 76 bytes in the host's native layout; every byte not named is 0.
struct _MEDIADATA {
    std::int32_t paperTypeId;
    std::int32_t paperColorId;
    std::int32_t tabCount;  // exceptions only
    std::int32_t reserved1[8];
    std::int32_t customUnit;  // 0 inches, else millimetres
    float width;              // millimetres
    float height;
    std::int32_t inserter;  // inserts only: 1 fed from the post-fuser inserter
    std::int32_t reserved2[2];
    std::int32_t paperSizeId;
    std::int32_t tabMarginShift;  // exceptions only, hundredths of a millimetre
};
static_assert(sizeof(_MEDIADATA) == 76);
static_assert(offsetof(_MEDIADATA, paperTypeId) == 0);
static_assert(offsetof(_MEDIADATA, paperColorId) == 4);
static_assert(offsetof(_MEDIADATA, tabCount) == 8);
static_assert(offsetof(_MEDIADATA, customUnit) == 44);
static_assert(offsetof(_MEDIADATA, width) == 48);
static_assert(offsetof(_MEDIADATA, height) == 52);
static_assert(offsetof(_MEDIADATA, inserter) == 56);
static_assert(offsetof(_MEDIADATA, paperSizeId) == 68);
static_assert(offsetof(_MEDIADATA, tabMarginShift) == 72);

// The opening and closing texts of a ZOLT special-page ticket in a PostScript job (the caller
// frees them with delete[]). The opening text makes a PostScript interpreter pass over the
// ticket's lines up to the closing text, so the job stays valid PostScript.
char* GetZOLTHeaderStr(int version);
char* GetZOLTEndStr();

// The special pages of the settings file WriteZOLT began (WriteZOLTAdvancedPages asks the plugin
// for them): a cover, the start and end of a group of inserts or exceptions, an insert and an
// exception, each with its media record. False when no settings file is being written.
bool SaveCoverPagePDLCode(int pageType, int printingOption, const _MEDIADATA* media, int page);
bool SaveZOLTSpecialPagesStart(int pageType);
bool SaveZOLTSpecialPagesEnd(int pageType);
bool SaveSpecialPagePDLCode(int pageType, int quantity, const _MEDIADATA* media, int page);
bool SaveExceptionPagePDLCode(int pageType, int first, int last, int duplex,
                              const _MEDIADATA* media);
// Takes over a record ZoltRead::ReadZOLTSpecialPages filled (the host keeps the records read).
void FinalizeMediaData(_MEDIADATA* media);
