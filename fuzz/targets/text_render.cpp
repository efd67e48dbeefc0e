// The text renderer: plain text laid out as PostScript under any page settings the feature model
// can hand it (zero, negative, huge and not-a-number sizes included). The settings come from the
// end of the input, the text is the rest. The document must end with its trailer and count at
// least one page, and the text read in pieces must give the same document.
#include <fuzzer/FuzzedDataProvider.h>
#include <render/TextToPostScript.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "FuzzSupport.h"

namespace {

// Mostly a value a dialog could produce, sometimes anything at all.
float Length(FuzzedDataProvider& in, float usual)
{
    switch (in.ConsumeIntegralInRange(0, 7)) {
        case 0:
            return in.ConsumeFloatingPoint<float>();
        case 1:
            return std::numeric_limits<float>::quiet_NaN();
        case 2:
            return -in.ConsumeFloatingPointInRange<float>(0.0f, 1000.0f);
        case 3:
            return 0.0f;
        default:
            return in.ConsumeFloatingPointInRange<float>(0.0f, usual * 4.0f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    kest::TextPageSettings page;
    if (in.ConsumeBool()) {
        page.orientation = in.ConsumeIntegral<int>();
        page.originX = Length(in, 72.0f);
        page.originY = Length(in, 72.0f);
        page.pageWidth = Length(in, 612.0f);
        page.pageHeight = Length(in, 792.0f);
        page.topMargin = Length(in, 36.0f);
        page.bottomMargin = Length(in, 36.0f);
        page.leftMargin = Length(in, 36.0f);
        page.rightMargin = Length(in, 36.0f);
        page.fontSize = Length(in, 10.0f);
        page.tabWidth = in.ConsumeIntegralInRange(-2, 64);
        page.glyphWidthOverride = in.ConsumeBool() ? Length(in, 600.0f) : 0.0f;
        page.lineGap = in.ConsumeIntegralInRange(-100, 100);
        if (in.ConsumeBool()) page.fontName = in.ConsumeRandomLengthString(40);
    }
    const std::size_t piece = in.ConsumeIntegralInRange<std::size_t>(1, 64);
    const std::string text = in.ConsumeRemainingBytesAsString();

    kest::TextToPostScript layout(page);
    const kest::TextToPostScript::Measure measure = layout.measure(text);
    if (measure.maxCharsPerLine < 1 || measure.maxLinesPerPage < 1) std::abort();
    const std::string document = layout.render(text, "fuzz (user)", "01/02/24 10:00:00");
    if (layout.pageCount() < 1 && !text.empty()) std::abort();
    if (document.size() < 6 || document.compare(document.size() - 6, 6, "%%EOF\n") != 0)
        std::abort();

    kest::TextToPostScript streamed(page);
    std::string pieces;
    const bool rendered = streamed.render(
        [&](const std::function<bool(std::string_view)>& visit) {
            for (std::size_t at = 0; at < text.size(); at += piece)
                if (!visit(std::string_view(text).substr(at, piece))) return false;
            return true;
        },
        text.size(), "fuzz (user)", "01/02/24 10:00:00",
        [&](std::string_view bytes) {
            pieces.append(bytes);
            return true;
        });
    if (!rendered || pieces != document) std::abort();
    return 0;
}
