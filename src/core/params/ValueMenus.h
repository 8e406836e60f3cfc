#pragma once
#include "core/params/MenuTree.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vez3 {

namespace Zaz_2_Module {

// The menu trees. Every item that stands for a value carries it as its tag.
// A flat menu offers the values from minValue to maxValue (at most 0-100) and
// ends at the first value without a text.
MenuNode ValueMenu(int id, int minValue, int maxValue);
MenuNode SourceMenu();
MenuNode DestinationMenu();
MenuNode SeqDestinationMenu();
MenuNode SeqLengthMenu();

// Pop-up value menus at the mouse moved left by shift; the chosen value or -1.
// The last argument of each is not read.
int Menu_Parameter(int id, int shift, int unread, int minValue, int maxValue);
// The value menu a label of the program opens for its value-text id, at the
// mouse: a flat menu offers the range of the labels that carry the id (0-100
// when none does). The chosen value or -1.
int Menu_OfLabel(int id);
int Menu_Sources(int shift, int unread);
int Menu_Destination(int shift, int unread);
int Menu_SeqDestination(int shift, int unread);
int Menu_SeqLenght(int shift, int unread);

} // namespace Zaz_2_Module

namespace Program_Module {

// A menu of texts: "-" is a separator, an empty text is skipped but keeps its index.
MenuNode ListMenu(const std::vector<std::string> &texts);
// Shows ListMenu(texts) at screen position (x, y); the chosen text's index or -1.
int PopMenu(const std::vector<std::string> &texts, int x, int y);

} // namespace Program_Module

namespace Declaration_Module {


// The 26 categories 0-25 under their current library names.
MenuNode CategoryMenu();
// Pops up the category menu at the mouse and returns the choice (0-25, or -1
// when dismissed) for the context: the rename dialog ("RN") and the write
// dialog ("WR") take it themselves; for "ED" the edit buffer takes the
// category and goes to the synthesizer as an edit-buffer dump, for "BN" the
// program of the slot (bank, program) takes it and is written to its slot of
// the synthesizer and of the bank store.
int PopCatMenu(const std::string &context, std::int64_t bank, std::int64_t program);

} // namespace Declaration_Module

} // namespace vez3
