/*
 * Hands each fill request straight to the method of the same name on the grid passed in, keeping
 * no state and adding no checks of its own.
 */
#include "ui/banks/PickerFills.h"

#include "ui/controls/QvmGridCont.h"

namespace vez3::ui::Bank_Fills {
void Populate_Bank(std::int64_t bank, QvmGridCont &picker) { picker.Populate_Bank(bank); }
void Populate_Cat(std::int64_t category, QvmGridCont &picker) { picker.Populate_Cat(category); }
void Populate_Arp(QvmGridCont &picker) { picker.Populate_Arp(); }
void Populate_Cat_Menu(QvmGridCont &picker) { picker.Populate_Cat_Menu(); }
void Populate_FromKids(QvmGridCont &picker) { picker.Populate_FromKids(); }
} // namespace vez3::ui::Bank_Fills
