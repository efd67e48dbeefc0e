/*
 * Keeps a lookup table of paper sizes by name and answers size queries in points or millimetres.
 * Both size queries go through findMediaDataByKey, so an unknown name is logged twice, once there
 * and once by the query. The table holds pointers to the caller's data, not copies, so each
 * entry's data has to outlive its place in the table.
 */
#include <basekit/PaperSize.h>

#include <basekit/Logging.h>

namespace {

constexpr const char* kModule = "PaperSizeAPI";

void logWithName(int level, const char* text, const std::string& name)
{
    LogMessageBuffer = text;
    LogMessageBuffer += name;
    LogStringMessage(level, kModule, LogMessageBuffer);
}

}  // namespace

void PaperSize::addPaperSizeToList(const PaperSizeData* data)
{
    if (data == nullptr) return;
    // The key comes from the data itself, and adding a second size under the same name replaces
    // the first.
    sizes[data->name] = data;
    logWithName(4, "addPaperSizeToList: Paper size added:  ", data->name);
}

const PaperSizeData* PaperSize::findMediaDataByKey(std::string name)
{
    auto found = sizes.find(name);
    if (found == sizes.end()) {
        logWithName(3, "findMediaDataByKey: Failed to find media:  ", name);
        return nullptr;
    }
    logWithName(4, "findMediaDataByKey: Found media:  ", name);
    return found->second;
}

bool PaperSize::getPaperSizeInPts(std::string name, int& width, int& height)
{
    const PaperSizeData* data = findMediaDataByKey(name);
    if (data == nullptr) {
        // Both outputs are overwritten on failure too, so a caller's earlier values do not survive
        // an unknown name.
        width = -1;
        height = -1;
        logWithName(3, "getPaperSizeInPts: Failed to find paper size:  ", name);
        return false;
    }
    width = data->widthPts;
    height = data->heightPts;
    logWithName(4, "getPaperSizeInPts: Found paper size:  ", name);
    return true;
}

bool PaperSize::getPaperSizeInMM(std::string name, float& width, float& height)
{
    const PaperSizeData* data = findMediaDataByKey(name);
    if (data == nullptr) {
        width = -1.0f;
        height = -1.0f;
        logWithName(3, "getPaperSizeInMM: Failed to find paper size:  ", name);
        return false;
    }
    width = data->widthMM;
    height = data->heightMM;
    logWithName(4, "getPaperSizeInMM: Found paper size:  ", name);
    return true;
}

bool PaperSize::removePaperSizeFromList(std::string name)
{
    // Erasing drops only the table's pointer; the data it pointed to is not freed here.
    if (sizes.erase(name) == 0) {
        logWithName(3, "removePaperSizeFromList: Failed to find paper size to erase:  ", name);
        return false;
    }
    logWithName(4, "removePaperSizeFromList: Paper size removed:  ", name);
    return true;
}
