// The device picture's tooltip of the thin plugins: the printer's trays and the paper in them.
#pragma once

#include <string>

class BaseBiDiSession;

namespace older {

// One line per tray whose name, media size and media name all read ("name: size, media"), "\n"
// between them. False (empty) without a session or trays.
bool TrayTooltip(BaseBiDiSession* session, std::string& tooltip);

// The pointer entered the device picture: the calling widget's tooltip becomes the trays' lines.
// 0 when there is nothing to show.
int ShowTrayTooltip(BaseBiDiSession* session);

}  // namespace older
