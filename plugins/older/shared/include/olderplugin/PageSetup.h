// The PostScript page set-up of the older plugins as data: how a model's paper codes carry the
// page size, the media class and output destination codes by option index, and the sheets a
// booklet is fitted to. A model's profile points at its tables; the code is one for all.
#pragma once

#include <span>
#include <string>
#include <string_view>

class PostscriptPDLWriter;

namespace older {

// How the page size stands in a model's paper codes.
struct PageSizeCodeForm {
    // A custom size's code: the prefix, the width and height in whole points with a blank
    // between, the suffix.
    const char* customPrefix = nullptr;
    const char* customSuffix = nullptr;
    // The patterns a standard code's width and height are read with (two "%f"), tried in order.
    std::span<const char* const> readPatterns{};
};

// The custom size code of the printers whose procedure set flags a custom size: its end, and the
// start that keeps the job's media class when it has one.
inline constexpr const char* kCustomFlagSizeSuffix =
    "] >> setpagedevice\n"
    "true /RRCustomProcs /ProcSet findresource /setcustomflag get exec\n";
inline constexpr const char* kMediaClassSizePrefix =
    "<< userdict /corvane$MediaClass known { /MediaClass corvane$MediaClass } "
    "if /ImagingBBox null /PageSize [";

// A paper type option and its media class code (null: nothing is inserted).
struct MediaClassRow {
    const char* keyword;
    const char* code;
};

// An output destination option and the output-attributes key it selects.
struct OutputDestinationRow {
    const char* keyword;
    int key;
};
// No code for the option.
inline constexpr int kNoOutputKey = -1;
// The key follows the finishing: none with booklet finishing, else by the installed finisher.
inline constexpr int kFinisherOutputKey = -2;

// A sheet a booklet can be fitted to, by its FitNewPaperSize option index.
struct FitPaperSize {
    int index;
    const char* keyword;
    int width;
    int height;
};

struct PageSetupProfile {
    PageSizeCodeForm pageSize{};
    std::span<const MediaClassRow> mediaClasses{};       // by QelPaperType index
    std::span<const OutputDestinationRow> outputKeys{};  // by PKeyOutputDest index
    // kFinisherOutputKey without booklet finishing: the key with the first finisher
    // (InstOptFinisher index 0) and with any other.
    int firstFinisherOutputKey = 0;
    int otherFinisherOutputKey = 0;
    std::span<const FitPaperSize> fitPaperSizes{};
    // A model's own sheets for some of those targets, found before the rows they stand for.
    std::span<const FitPaperSize> fitPaperSizeChanges{};
    // The sheet of an index without a row.
    int otherFitWidth = 612;
    int otherFitHeight = 792;
    // A job's page extent is also the sheet of QelPaperSize's index + 1 (else it is read from the
    // size option's code).
    bool sizesJobPages = false;
};

// The second line's page set-up.
extern const PageSetupProfile kSecondLinePageSetup;

// The page extent when the paper code names no size.
inline constexpr float kFallbackPageWidth = 596.0f;
inline constexpr float kFallbackPageHeight = 764.0f;

// The current options the page set-up code depends on (option indexes).
struct PageSetupChoice {
    int paperType = 0;          // QelPaperType
    int outputDestination = 0;  // PKeyOutputDest
    int finisher = 0;           // InstOptFinisher
    int bookletFinishing = 0;   // BookletFinishing
};

// The two fragments, each empty when nothing is to be inserted.
struct PageSetupCode {
    std::string paperType;          // inserted as "Paper Type"
    std::string outputDestination;  // inserted as "Output Destination"
};

PageSetupCode BuildPageSetupCode(const PageSetupProfile& profile, const PageSetupChoice& choice);
// The output destination code of an output-attributes key.
std::string OutputAttributesCode(int key);
// A custom size's code.
std::string CustomPageSizeCode(const PageSizeCodeForm& form, int width, int height);
// The width and height a standard code names; false when no pattern reads two numbers.
bool ReadPageSize(const PageSizeCodeForm& form, const std::string& code, float& width,
                  float& height);
// The booklet's target sheet by FitNewPaperSize index; the profile's other sheet for an index
// without a row.
void GetPaperSizeByPoints(const PageSetupProfile& profile, int index, int& width, int& height);
// The sheet a FitNewPaperSize option names, by its keyword: the sheet of the same name whatever
// its place in the model's list; false (width and height untouched) for a name without a row.
bool GetPaperSizeByName(const PageSetupProfile& profile, std::string_view keyword, int& width,
                        int& height);

// On the host: the page extent of the job's paper set as the writer's "Page EndX" and "Page EndY".
// A custom size adds an option "Custom" with its code to the writer's QelPaperSize, registers it
// as the driver option "AdvPaperSize" and makes it current; a standard size is read from the
// current option's code, 596 x 764 when it names none.
// The features a custom size goes to: QelPaperSize, else `fallback` when the writer lacks it
// (null: none); the driver option is registered under `registeredAs`.
// With `sheetsByIndex`, a standard size is the sheet of QelPaperSize's index + 1 in that table (its
// other sheet for an index without a row, 612 x 792 when the feature cannot be read), not the
// option's code.
struct PageSizeFeatures {
    const char* fallback = nullptr;
    const char* registeredAs = "AdvPaperSize";
    const PageSetupProfile* sheetsByIndex = nullptr;
};
void SetPageDimensions(PostscriptPDLWriter* writer, const PageSizeCodeForm& form,
                       const PageSizeFeatures& features = {});
// The current options of the host's features.
PageSetupChoice CurrentPageSetupChoice();
// Inserts the fragments that are not empty, paper type first, as features into the writer.
void InsertPageSetupCode(PostscriptPDLWriter* writer, const PageSetupCode& code);

}  // namespace older
