#include "core/params/MenuTree.h"

#include "core/app/Hooks.h"

namespace vez3::Declaration_Module {

MenuNode BaseMenu = MenuNode::Submenu({});

namespace {
MenuPresenter &Presenter() {
    static MenuPresenter presenter;
    return presenter;
}
VEZ3_REGISTER_HOOK("Declaration_Module::MenuPresenter", Presenter());
} // namespace

void SetMenuPresenter(MenuPresenter presenter) { Presenter() = std::move(presenter); }
bool HasMenuPresenter() { return static_cast<bool>(Presenter()); }

int PopUp(MenuNode root, const PopupPlace &place) {
    BaseMenu = std::move(root);
    if (BaseMenu.children.empty() || !Presenter())
        return -1;
    const int tag = Presenter()(BaseMenu, place);
    return tag < 0 ? -1 : tag;
}

} // namespace vez3::Declaration_Module
