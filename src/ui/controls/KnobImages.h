#pragma once
#include <QImage>
#include <string>

namespace vez3 {

namespace Additions_Module {
// The knob film: 55 frames of 56 x 56 side by side (frame k at x = 56 k),
// 32-bit with the film's mask as its alpha. Null until Load_Knob_PH has run.
extern QImage KnobFilmImage;
} // namespace Additions_Module

namespace appMode_Module {
// The logo mask (black where the logo shows), through which the top strip paints
// the logo in one colour. Null until Load_Knob_PH has run.
extern QImage VEZ3_Logo_mask;
} // namespace appMode_Module

// App.Load_Knob_PH: cuts the knob film, its mask and the logo mask out of the
// picture blob "basicrez.dat", once, as the last step of the start-up. Throws
// std::runtime_error when the blob is missing, too short, or a picture in it
// cannot be decoded; the message names the file and the folder it was looked for in.
void Load_Knob_PH();
// The same from a blob already in memory; `source` names it in the messages.
void Load_Knob_PH(const std::string &blob, const std::string &source = "picture data");

// The blob's fixed layout.
namespace BasicRez {
inline constexpr int kFilmOffset = 4096;
inline constexpr int kFilmLength = 519286;
inline constexpr int kMaskOffset = 523382;
inline constexpr int kMaskLength = 519286;
inline constexpr int kLogoOffset = 1042668;
inline constexpr int kLogoLength = 41454;
inline constexpr int kFrameSize = 56;
inline constexpr int kFrames = 55;
// The film with its mask applied and the logo mask, kept decoded beside the
// blob by the resource generator (names in the resource folder's decoded copies).
inline constexpr const char *kDecodedFilm = "basicrez.dat-film";
inline constexpr const char *kDecodedLogo = "basicrez.dat-logo";
} // namespace BasicRez

} // namespace vez3
