/*
 * Maps a paper size in whole points to the medium name a2ps knows, by a search from the top of one
 * constant table. The first matching row wins, and nothing is rounded or turned: 595 by 842 is
 * "A4", while 842 by 595 finds no row.
 */
#include <textnup/NUpLayouts.h>

namespace kest {

namespace {

// Every name is defined, with a size of its row, in the staged a2ps configuration.
constexpr A2psMedium kMedia[] = {
    {612, 792, 0, "Letter"},
    {595, 842, 0, "A4"},
    {612, 1004, 1008, "Legal"},
    {792, 1224, 0, "Ledger"},
    {842, 1190, 1191, "A3"},
    {283, 420, 0, "Postcard100x148"},
    {284, 420, 0, "Postcard100"},
    {297, 420, 0, "A6"},
    {288, 432, 0, "Postcard4x6"},
    {324, 432, 0, "Postcard4.5x6"},
    {354, 499, 0, "B6"},
    {360, 504, 0, "Postcard5x7"},
    {363, 516, 0, "JISB6"},
    {396, 612, 0, "Statement"},
    {420, 567, 0, "Postcard148x200"},
    {420, 595, 0, "A5"},
    {499, 708, 0, "B5"},
    {516, 729, 0, "JISB5"},
    {522, 756, 0, "Executive"},
    {576, 720, 0, "8x10"},
    {609, 893, 0, "215x315"},
    {612, 936, 0, "Folio"},
    {638, 842, 0, "A4Tab"},
    {648, 792, 0, "9x11"},
    {709, 1001, 0, "B4"},
    {729, 1032, 0, "JISB4"},
    {864, 1296, 0, "TabloidExtra"},
    {864, 1368, 0, "12x19"},
    {907, 1276, 0, "SRA3"},
    {936, 1368, 0, "13x19"},
    {459, 649, 0, "C5Env"},
    {649, 918, 0, "C4Env"},
    {297, 684, 0, "Com10Env"},
    {279, 540, 0, "MonarchEnv"},
    {378, 522, 0, "EnvA7"},
    {312, 624, 0, "DLEnv"},
    {323, 459, 0, "C6Env"},
    {792, 1080, 0, "11x15"},
    {550, 757, 0, "16Kai"},
    {553, 765, 0, "16KaiB"},
    {315, 414, 0, "55Env"},
    {261, 468, 0, "675Env"},
    {432, 648, 0, "6x9Env"},
    {648, 864, 0, "9x12Env"},
    {609, 892, 0, "846x124"},
    {757, 1100, 0, "8Kai"},
    {765, 1106, 0, "8KaiB"},
    {340, 666, 0, "Choukei3"},
    {255, 581, 0, "Choukei4"},
    {567, 420, 0, "DoubleHagaki"},
    {216, 360, 0, "Index"},
    {499, 709, 0, "ISOB5"},
    {252, 396, 0, "PostCard"},
};

}  // namespace

bool FindA2psMedium(int width, int height, std::string& medium)
{
    for (const A2psMedium& row : kMedia) {
        // The second height lets one name cover two roundings: 612 by 1004 and 612 by 1008 are
        // both "Legal". The test against 0 keeps a height of 0 from matching the rows without a
        // second height.
        if (row.width == width &&
            (row.height == height || (row.otherHeight != 0 && row.otherHeight == height))) {
            medium = row.name;
            return true;
        }
    }
    medium = "Letter";
    return false;
}

// The span points into the constant table, so it stays valid for as long as the program runs.
std::span<const A2psMedium> A2psMedia()
{
    return kMedia;
}

}  // namespace kest
