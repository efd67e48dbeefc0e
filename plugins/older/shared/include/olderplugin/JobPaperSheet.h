// The sheet a booklet goes on when no target sheet is chosen: the job's own paper. A road sets the
// host writer's page extent from the size chosen (a custom size included) before it writes the
// job; that extent is the paper the job asked for, whatever form the model's media code takes
// (a code only the device runs names no size the booklet could read back). Header only: the thin
// lines, which compile in no print helper, take it too.
#pragma once

#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>

namespace older {

// What a road that imposes booklets only from its window logs for a booklet asked for without one.
inline constexpr const char* kNoBookletWithoutWindow =
    "a booklet is imposed only from the window; without one the job's pages print as they are";

// The writer's page extent in whole points; false when there is no writer or no sensible extent.
inline bool JobPaperSheet(int& width, int& height)
{
    if (pDriverPDLWriter == nullptr) return false;
    float endX = 0.0f;
    float endY = 0.0f;
    if (!pDriverPDLWriter->getPDLAttribute("Page EndX", endX) ||
        !pDriverPDLWriter->getPDLAttribute("Page EndY", endY))
        return false;
    // Within the sizes the booklet object takes (a sheet of some 200 inches at most).
    if (!(endX >= 1.0f && endX <= 14400.0f && endY >= 1.0f && endY <= 14400.0f)) return false;
    width = static_cast<int>(endX + 0.5f);
    height = static_cast<int>(endY + 0.5f);
    return true;
}

}  // namespace older
