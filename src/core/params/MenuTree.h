#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vez3 {

// A pop-up menu as plain data: items with a text and a tag, separators and
// submenus. The platform shows it; the core builds and tests it.
struct MenuNode {
    enum class Kind { Item, Separator, Submenu };
    static constexpr int kNoTag = -1;

    Kind kind = Kind::Item;
    std::string text;
    int tag = kNoTag;               // the value or index an item stands for
    std::vector<MenuNode> children; // the items of a submenu (or of the root)
    bool checked = false;           // an item shown with a check mark

    static MenuNode Item(std::string text, int tag) { return {Kind::Item, std::move(text), tag, {}}; }
    static MenuNode Separator() { return {Kind::Separator, {}, kNoTag, {}}; }
    static MenuNode Submenu(std::string title, std::vector<MenuNode> items = {}) {
        return {Kind::Submenu, std::move(title), kNoTag, std::move(items)};
    }
};

// Where a pop-up menu opens: at the mouse pointer moved left by shiftX, or at
// the screen position (x, y).
struct PopupPlace {
    bool atMouse = true;
    int x = 0;
    int y = 0;
    int shiftX = 0;
};

// Shows a menu modally and returns the chosen item's tag, or -1 when the menu
// was dismissed.
using MenuPresenter = std::function<int(const MenuNode &root, const PopupPlace &place)>;

namespace Declaration_Module {

// The root of the pop-up menu on screen; every pop-up builder replaces it.
extern MenuNode BaseMenu;

// The platform registers its pop-up at start-up (tests register a fake).
// Without one every menu counts as dismissed.
void SetMenuPresenter(MenuPresenter presenter);
bool HasMenuPresenter();

// Replaces BaseMenu with root, shows it and returns the chosen tag or -1.
// An empty menu offers no choice and returns -1 at once.
int PopUp(MenuNode root, const PopupPlace &place);

// PopUp for a menu whose captions follow data that can change while it is
// open (a bank slot read again from the synthesizer): BaseMenu is built by
// `build` now and again at each RefreshBaseMenu while this menu is on screen.
int PopUpLive(std::function<MenuNode()> build, const PopupPlace &place);
// Builds BaseMenu anew for the live menu on screen; true when that changed a
// caption. Without a live menu on screen it does nothing and returns false.
bool RefreshBaseMenu();

} // namespace Declaration_Module

} // namespace vez3
