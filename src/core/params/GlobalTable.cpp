/*
 * Fills the table of global controls from the static rows and hands the controls out by position.
 * ConstructMain runs first; the table owns the controls, so a pointer from Main is borrowed and
 * dies when ConstructMain runs again.
 */
#include "core/params/GlobalTable.h"

#include "core/globals/VirMainCont.h"
#include "core/params/Catalogue.h"
#include "core/params/ParamTable.h"

namespace vez3 {

void MainDef::InitializeMe(int xIndex_, int Group_, std::string Caption_, int Left_, int Top_,
                           int Width_, int Height_, int Min_, int Max_, int CntType_, int NRPN_) {
    // Rejecting before the first assignment leaves an earlier definition whole, Visible included.
    if (Width_ <= 0 || Height_ <= 0)
        return;
    xIndex = xIndex_;
    Group = Group_;
    Caption = std::move(Caption_);
    Left = Left_;
    Top = Top_;
    Width = Width_;
    Height = Height_;
    Min = Min_;
    Max = Max_;
    CntType = CntType_;
    NRPN = NRPN_;
    Visible = true;
}

namespace Global_Module {
std::array<std::unique_ptr<VirMainCont>, 101> MprV;

VirMainCont *Main(int index) {
    if (index < 0 || index >= static_cast<int>(MprV.size()))
        return nullptr;
    return MprV[static_cast<std::size_t>(index)].get();
}
} // namespace Global_Module

namespace VEZ3_Module {

void ConstructMain(const MainContMaker &make) {
    // Every position gets a fresh control, so the ones without a row stay filled too and Main
    // returns no null for them.
    for (auto &c : Global_Module::MprV)
        c = make ? make() : std::make_unique<VirMainCont>();
    for (std::size_t i = 0; i < kMainRowCount; ++i) {
        const MainRow &r = kMainRows[i];
        VirMainCont &d = *Global_Module::MprV[static_cast<std::size_t>(r.xIndex)];
        d.InitializeMe(r.xIndex, Global_Module::kGlobalGroup, r.Caption, r.Left, r.Top, r.Width,
                       r.Height, r.Min, r.Max, r.CntType, r.NRPN);
    }
    // InitializeMe leaves DontChange alone, so the flag is set in a pass of its own.
    for (std::size_t i = 0; i < kMainRowCount; ++i)
        if (kMainRows[i].DontChange)
            Global_Module::MprV[static_cast<std::size_t>(kMainRows[i].xIndex)]->DontChange = true;
}

} // namespace VEZ3_Module

namespace Zaz_2_Module {

std::vector<std::pair<int, int>> BackGroundTiles(int width, int height) {
    std::vector<std::pair<int, int>> tiles;
    // Both bounds are inclusive: 250 by 100 gives x 0, 100, 200 and y 0, 100, so six tiles, column
    // by column.
    for (int x = 0; x <= width; x += 100)
        for (int y = 0; y <= height; y += 100)
            tiles.emplace_back(x, y);
    return tiles;
}

} // namespace Zaz_2_Module

} // namespace vez3
