#pragma once
#include <cstdint>
#include <string>

#include "core/templates/ListGridModel.h"

// What the filter and sequencer template windows do with their list: the
// captions of a row, adding the edit buffer or programs of the bank store,
// copy and paste through the clipboards, and applying a template to the edit
// buffer. Every routine works on the list's own collection (its Kind).
namespace vez3::TemplateLib {

using Int = std::int64_t;

// Column 0 the row counted from 1; 1 the name (the sequencer's trimmed);
// 2 the category; 4 the sequencer's description; anything else empty.
std::string Caption(const ListGridModel &list, Int row, Int column);
// The edit buffer becomes the last template, then the list is refreshed.
void AddEditBuffer(ListGridModel &list);
// Programs 1-99 of bank 0-7 of the bank store, in order (no refresh); the
// number of programs read.
Int AddBank(ListGridModel &list, int bank);
// What a bank load tells: how many programs were read from "User Bank 1" ...
// "Factory Bank 4", and that programs 100 to 128 are not taken.
std::string BankReadText(int bank, Int read);
// Of every bank, those of programs 1-99 whose sequencer is on (no refresh).
void AddActiveSequencers(ListGridModel &list);
// The selected template into the kind's clipboard; false when nothing was selected.
bool Copy(const ListGridModel &list);
// A copy of the kind's clipboard as the last template; false before any copy.
bool Paste(ListGridModel &list);
// The selected template applied to the edit buffer (filter: its filter group;
// sequencer: its sequencer data, switched on, shown and sent); false when no
// template is selected.
bool Send(const ListGridModel &list);

} // namespace vez3::TemplateLib
