#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace vez3 {

// The definition of one global setting as the global settings panel shows it.
// A fresh definition is group 0, hidden and changeable.
struct MainDef {
    int xIndex = 0;
    int Group = 0;
    std::string Caption;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Min = 0;
    int Max = 0;
    int CntType = 0;
    int NRPN = 0;
    bool Visible = false;
    // The setting carries the MIDI link to the editor itself: the panel refuses to change it.
    bool DontChange = false;

    // Stores the eleven values and shows the control; a definition without a
    // positive size is ignored.
    void InitializeMe(int xIndex, int Group, std::string Caption, int Left, int Top, int Width,
                      int Height, int Min, int Max, int CntType, int NRPN);
};

namespace Global_Module {
inline constexpr int kGlobalGroup = 77;
// Global controls by their position in the global value table, 0-100.
extern std::array<MainDef, 101> MprV;
} // namespace Global_Module

namespace Zaz_2_Module {
// Where the global panel's background tile (the top-left 100 x 100 pixels of its
// picture) is drawn: every 100 pixels while the position is not beyond the size.
std::vector<std::pair<int, int>> BackGroundTiles(int width, int height);
} // namespace Zaz_2_Module

} // namespace vez3
