/*
 * Keeps the menu on screen as one shared tree and hands it to the registered presenter. Show sets
 * the tree and the live builder, blocks in the presenter and drops the builder again, so
 * RefreshBaseMenu can act only during that call.
 */
#include "core/params/MenuTree.h"

#include "core/app/Hooks.h"

namespace vez3::Declaration_Module {

MenuNode BaseMenu = MenuNode::Submenu({});

namespace {
// A local static is built on first use, so a call during another file's static initialization
// finds it ready.
MenuPresenter &Presenter() {
    static MenuPresenter presenter;
    return presenter;
}
VEZ3_REGISTER_HOOK("Declaration_Module::MenuPresenter", Presenter());

// The builder of the live menu on screen, if the menu on screen is one.
std::function<MenuNode()> liveBuild;

bool SameCaptions(const MenuNode &a, const MenuNode &b) {
    if (a.kind != b.kind || a.text != b.text || a.tag != b.tag || a.checked != b.checked ||
        a.children.size() != b.children.size())
        return false;
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (!SameCaptions(a.children[i], b.children[i]))
            return false;
    return true;
}

int Show(MenuNode root, const PopupPlace &place, std::function<MenuNode()> build) {
    BaseMenu = std::move(root);
    // Cleared before the early return, so an unshown menu leaves no builder behind.
    liveBuild = nullptr;
    if (BaseMenu.children.empty() || !Presenter())
        return -1;
    liveBuild = std::move(build);
    // The presenter holds a reference to BaseMenu, so a refresh during this call changes the very
    // tree it was given.
    const int tag = Presenter()(BaseMenu, place);
    liveBuild = nullptr;
    return tag < 0 ? -1 : tag;
}
} // namespace

void SetMenuPresenter(MenuPresenter presenter) { Presenter() = std::move(presenter); }
bool HasMenuPresenter() { return static_cast<bool>(Presenter()); }

int PopUp(MenuNode root, const PopupPlace &place) { return Show(std::move(root), place, nullptr); }

int PopUpLive(std::function<MenuNode()> build, const PopupPlace &place) {
    MenuNode root = build();
    return Show(std::move(root), place, std::move(build));
}

bool RefreshBaseMenu() {
    if (!liveBuild)
        return false;
    MenuNode now = liveBuild();
    if (SameCaptions(now, BaseMenu))
        return false;
    BaseMenu = std::move(now);
    return true;
}

} // namespace vez3::Declaration_Module
