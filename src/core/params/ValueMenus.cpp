/*
 * Builds the menus for parameter values, text lists and categories, and shows them through
 * Declaration_Module::PopUp. An item's tag is the value it stands for, so a choice needs no
 * lookup; text lists use the index plus one instead. PopCatMenu also applies the choice, to the
 * edit buffer or a bank slot, while the other functions leave that to their callers.
 */
#include "core/params/ValueMenus.h"

#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/SendPrograms.h"
#include "core/model/SlotEdits.h"
#include "core/params/Catalogue.h"
#include "core/params/ValueTexts.h"

#include <algorithm>
#include <utility>

namespace vez3 {

namespace Zaz_2_Module {

namespace {

using Names = std::string (*)(int);

// Both ends are included, and the value itself becomes the tag. The ranges passed in must match
// the order of the name tables, or a group shows foreign entries.
MenuNode Items(std::string title, int first, int last, Names names = ValDes_Destination) {
    MenuNode sub = MenuNode::Submenu(std::move(title));
    for (int v = first; v <= last; ++v)
        sub.children.push_back(MenuNode::Item(names(v), v));
    return sub;
}

// Modulation destinations 0-171 in groups; the sequencer tracks' menu names
// the controller destinations by their controllers.
MenuNode Destinations(bool sequencer) {
    MenuNode root = MenuNode::Submenu({});
    root.children.push_back(MenuNode::Item(ValDes_Destination(0), 0));
    root.children.push_back(Items("OSCILLATORS", 1, 20));
    // The oscillator levels 18 to 20 are offered under OSCILLATORS as well; both items carry the
    // same tag, so either choice gives the same value.
    MenuNode mixer = Items("MIXER", 18, 22);
    for (int v = 28; v <= 31; ++v)
        mixer.children.push_back(MenuNode::Item(ValDes_Destination(v), v));
    root.children.push_back(std::move(mixer));
    root.children.push_back(Items("FILTER", 23, 27));
    root.children.push_back(Items("EFFECTS", 32, 39));
    root.children.push_back(Items("LFO", 40, 47));
    root.children.push_back(Items("ENVELOPE", 48, 67));
    root.children.push_back(Items("MODULATION", 68, 99));
    root.children.push_back(Items("EXTERNAL CV", 100, 107));
    root.children.push_back(Items("MIDI 1 NOTE", 108, 123));
    root.children.push_back(Items("MIDI 2 NOTE", 124, 139));
    // Only the captions differ between the two menus: 143 reads "MIDI 1 CC Chn 4" in one and "MIDI
    // 1 CC 11" in the other, with tag 143 in both.
    const Names cc = sequencer ? ValDes_SeqDestination : ValDes_Destination;
    root.children.push_back(Items("MIDI 1 CC CHN", 140, 155, cc));
    root.children.push_back(Items("MIDI 2 CC CHN", 156, 171, cc));
    return root;
}

PopupPlace AtMouse(int shift) { return PopupPlace{true, 0, 0, shift}; }

} // namespace

// The submenus and the single items at the top level together offer each source from 0 to 46 once.
MenuNode SourceMenu() {
    MenuNode root = MenuNode::Submenu({});
    root.children.push_back(MenuNode::Item(ValDes_Sources(0), 0));
    root.children.push_back(Items("OSCILLATORS", 1, 4, ValDes_Sources));
    root.children.push_back(Items("LFO", 5, 7, ValDes_Sources));
    root.children.push_back(Items("ENVELOPES", 8, 11, ValDes_Sources));
    root.children.push_back(Items("SLIDERS", 12, 14, ValDes_Sources));
    root.children.push_back(Items("CONTROLLERS", 15, 18, ValDes_Sources));
    for (int v = 19; v <= 26; ++v)
        root.children.push_back(MenuNode::Item(ValDes_Sources(v), v));
    root.children.push_back(Items("CV INPUTS", 27, 30, ValDes_Sources));
    root.children.push_back(Items("SEQ TRACK", 31, 46, ValDes_Sources));
    return root;
}

MenuNode DestinationMenu() { return Destinations(false); }
MenuNode SeqDestinationMenu() { return Destinations(true); }

MenuNode SeqLengthMenu() {
    MenuNode root = MenuNode::Submenu({});
    // The common lengths stand at the top as shortcuts; the submenu repeats them among 1 to 64
    // with the same tags.
    for (int v : {4, 8, 16, 32, 64})
        root.children.push_back(MenuNode::Item(std::to_string(v) + " steps", v));
    MenuNode steps = MenuNode::Submenu("Steps");
    for (int v = 1; v <= 64; ++v)
        steps.children.push_back(MenuNode::Item(std::to_string(v), v));
    root.children.push_back(std::move(steps));
    return root;
}

MenuNode ValueMenu(int id, int minValue, int maxValue) {
    // These four ids have a grouped tree of their own, which ignores the range passed in.
    switch (id) {
    case ValId::Destination: return DestinationMenu();
    case ValId::SeqDestination: return SeqDestinationMenu();
    case ValId::Source: return SourceMenu();
    case ValId::SeqLength: return SeqLengthMenu();
    default: break;
    }
    // Only values the parameter can hold, so a choice is never out of range.
    MenuNode root = MenuNode::Submenu({});
    // The range is cut to 0 to 100, so -5 to 200 offers 0 to 100; a minimum above the maximum
    // gives an empty menu.
    for (int v = std::max(minValue, 0); v <= std::min(maxValue, 100); ++v) {
        std::string text = SndValDes(id, v);
        // An empty text marks the end of a name list: id 2 with a range of 0 to 10 stops after 4,
        // as there are five arpeggio modes.
        if (text.empty())
            break;
        root.children.push_back(MenuNode::Item(std::move(text), v));
    }
    return root;
}

int Menu_Parameter(int id, int shift, int, int minValue, int maxValue) {
    return Declaration_Module::PopUp(ValueMenu(id, minValue, maxValue), AtMouse(shift));
}
int Menu_OfLabel(int id) {
    // The range of the program's labels that carry this value-text id; the
    // labels sharing an id share their range.
    int low = 0, high = 100;
    // The first matching label replaces the default range instead of widening it; otherwise a
    // label of 1 to 64 would come out as 0 to 100. Later matches widen it: 0 to 4 and 2 to 9 give
    // 0 to 9.
    bool found = false;
    for (const ParamDef &p : ParV) {
        if (p.CntType != CntKind::Label || p.Param != id)
            continue;
        low = found ? std::min(low, p.Min) : p.Min;
        high = found ? std::max(high, p.Max) : p.Max;
        found = true;
    }
    return Menu_Parameter(id, 0, 0, low, high);
}

int Menu_Sources(int shift, int) { return Declaration_Module::PopUp(SourceMenu(), AtMouse(shift)); }
int Menu_Destination(int shift, int) {
    return Declaration_Module::PopUp(DestinationMenu(), AtMouse(shift));
}
int Menu_SeqDestination(int shift, int) {
    return Declaration_Module::PopUp(SeqDestinationMenu(), AtMouse(shift));
}
int Menu_SeqLenght(int shift, int) { return Declaration_Module::PopUp(SeqLengthMenu(), AtMouse(shift)); }

} // namespace Zaz_2_Module

namespace Program_Module {

// Tags start at 1 and follow the position in the list, skipped entries and separators included:
// "A", "-", "", "B" gives the tags 1 and 4.
MenuNode ListMenu(const std::vector<std::string> &texts) {
    MenuNode root = MenuNode::Submenu({});
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == "-")
            root.children.push_back(MenuNode::Separator());
        else if (!texts[i].empty())
            root.children.push_back(MenuNode::Item(texts[i], static_cast<int>(i) + 1));
    }
    return root;
}

int PopMenu(const std::vector<std::string> &texts, int x, int y) {
    const int tag = Declaration_Module::PopUp(ListMenu(texts), PopupPlace{false, x, y, 0});
    // Undoes the plus one of ListMenu, so tag 4 becomes index 3; anything below 1 counts as no
    // choice.
    return tag < 1 ? -1 : tag - 1;
}

} // namespace Program_Module

namespace Declaration_Module {

MenuNode CategoryMenu() {
    MenuNode root = MenuNode::Submenu({});
    const auto &label = services().CategoryLabel;
    // Without a label function the 26 items still appear, with empty captions, so the tags stay
    // complete.
    for (int c = 0; c <= 25; ++c)
        root.children.push_back(MenuNode::Item(label ? label(c) : std::string(), c));
    return root;
}

int PopCatMenu(const std::string &context, std::int64_t bank, std::int64_t program) {
    // A bank slot takes its new category only by way of the synthesizer.
    if (context == "BN" && !Module_MIDI::OutputOpenOrSay())
        return -1;
    const int c = PopUp(CategoryMenu(), PopupPlace{});
    if (c < 0)
        return c;
    // For a context other than these two, the choice is returned and nothing is changed here.
    if (context == "ED") {
        if (!EVL_EDIT) return c;
        // The category is set first so that the dump sent next carries it.
        EVL_EDIT->SetCat(c);
        ZZZZZ::Send_Edit_Program(*EVL_EDIT, true);
    } else if (context == "BN") {
        // The slot is looked up after the menu has closed, as it may have changed meanwhile. The
        // result is the choice made and doesn't tell whether a write took place.
        if (!Slot(bank, program)) return c;
        // The synthesizer's program takes the new category; the slot's copy
        // changes only when it reaches the synthesizer.
        SlotEdits::WriteChanged(bank, program, [c](P3_program &p) { p.SetCat(c); }, "the new category was not sent");
    }
    return c;
}

} // namespace Declaration_Module

} // namespace vez3
