#pragma once
#include <cstdint>

namespace vez3 {
class QvmGridCont;
}

// The bank browser's fills of a program picker grid, as the mutator and
// morpher panels call them; the grid's own fills do the work.
namespace vez3::ui::Bank_Fills {
void Populate_Bank(std::int64_t bank, QvmGridCont &picker);
void Populate_Cat(std::int64_t category, QvmGridCont &picker);
void Populate_Arp(QvmGridCont &picker);
void Populate_Cat_Menu(QvmGridCont &picker);
void Populate_FromKids(QvmGridCont &picker);
} // namespace vez3::ui::Bank_Fills
