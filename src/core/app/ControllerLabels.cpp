/*
 * Fills the table of controller names in two passes, first a numbered default for each entry, then
 * the known names over it. The entries are empty strings until LoadLabels runs; running it again
 * gives the same table.
 */
#include "core/app/ControllerLabels.h"

#include <utility>

namespace vez3 {

namespace Declaration_Module {
std::array<std::string, 128> CCCol;
} // namespace Declaration_Module

namespace Declarations {

void LoadLabels() {
  static const std::pair<int, const char *> kNamed[] = {
      {0, "Bank Select"},         {1, "Modulation Wheel"},     {2, "Breath Controller"},
      {4, "Foot Controller"},     {5, "Portamento Time"},      {6, "Data Entry MSB"},
      {7, "Channel Volume"},      {8, "Balance"},              {10, "Pan"},
      {11, "Expression"},         {12, "Effect Control 1"},    {13, "Effect Control 2"},
      {32, "Bank Select LSB"},    {38, "Data Entry LSB"},      {64, "Sustain Pedal"},
      {65, "Portamento On/Off"},  {66, "Sostenuto"},           {67, "Soft Pedal"},
      {68, "Legato Footswitch"},  {69, "Hold 2"},              {84, "Portamento Control"},
      {91, "Effects 1 Depth"},    {92, "Effects 2 Depth"},     {93, "Effects 3 Depth"},
      {94, "Effects 4 Depth"},    {95, "Effects 5 Depth"},     {96, "Data Increment"},
      {97, "Data Decrement"},     {98, "NRPN LSB"},            {99, "NRPN MSB"},
      {100, "RPN LSB"},           {101, "RPN MSB"},            {120, "All Sound Off"},
      {121, "Reset All Controllers"}, {122, "Local Control"},  {123, "All Notes Off"},
      {124, "Omni Mode Off"},     {125, "Omni Mode On"},       {126, "Mono Mode On"},
      {127, "Poly Mode On"}};
  // This pass has to come first, since it writes all 128 entries: 7 becomes "CC 7" here and
  // "Channel Volume" below, while 3 is not in kNamed and stays "CC 3".
  for (int i = 0; i < 128; ++i) Declaration_Module::CCCol[i] = "CC " + std::to_string(i);
  // The index is not checked, so the numbers in kNamed must stay within 0 to 127.
  for (const auto &[n, name] : kNamed) Declaration_Module::CCCol[n] = name;
}

} // namespace Declarations
} // namespace vez3
