/*
 * Stores the definition of one program byte, with or without a control, and gives its caption.
 */
#include "core/params/ParamDef.h"

#include "core/params/Catalogue.h"

#include <utility>

namespace vez3 {

void ParamDef::InitializeMe(int xIndex_, int Group_, std::string Caption_, int Left_, int Top_,
                            int Width_, int Height_, int Min_, int Max_, int CntType_, int Param_,
                            int NRPN_) {
    xIndex = xIndex_;
    Group = Group_;
    Caption = std::move(Caption_);
    Left = Left_;
    // The 16 pixels come off here once: a Top of 100 is kept as 84, so callers pass the unshifted
    // value.
    Top = Top_ - 16;
    Width = Width_;
    Height = Height_;
    Min = Min_;
    Max = Max_;
    CntType = CntType_;
    Param = Param_;
    NRPN = NRPN_;
    Visible = true;
}

void ParamDef::Reserved(int xIndex_, int Group_, std::string Caption_, int Min_, int Max_) {
    xIndex = xIndex_;
    Group = Group_;
    Caption = std::move(Caption_);
    Min = Min_;
    Max = Max_;
    Visible = false;
}

std::string ParamDef::getCaption() const {
    // Step bytes have their caption computed from the offset at each call; a Caption stored for
    // them is not used.
    if (Group == ParGroup::SeqSteps)
        return VEZ3_Module::Seq_Track_Cap(xIndex);
    return Caption;
}

} // namespace vez3
