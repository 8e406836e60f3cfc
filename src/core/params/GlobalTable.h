#pragma once
#include <array>
#include <functional>
#include <memory>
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

class VirMainCont; // core/globals/VirMainCont.h

namespace Global_Module {
inline constexpr int kGlobalGroup = 77;
// Global controls by their position in the global value table, 0-100; empty
// until ConstructMain has run.
extern std::array<std::unique_ptr<VirMainCont>, 101> MprV;
// The control at a position, or nullptr outside 0-100 or before ConstructMain.
VirMainCont *Main(int index);
} // namespace Global_Module

namespace VEZ3_Module {
// Makes the 101 global controls anew and sets up the 44 rows of the global
// settings table. The user interface passes a maker of its drawing controls;
// without one they are plain value controls.
using MainContMaker = std::function<std::unique_ptr<VirMainCont>()>;
void ConstructMain(const MainContMaker &make = {});
} // namespace VEZ3_Module

namespace Zaz_2_Module {
// Where the global panel's background tile (the top-left 100 x 100 pixels of its
// picture) is drawn: every 100 pixels while the position is not beyond the size.
std::vector<std::pair<int, int>> BackGroundTiles(int width, int height);
} // namespace Zaz_2_Module

} // namespace vez3
