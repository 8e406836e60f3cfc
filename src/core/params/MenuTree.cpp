#include "core/params/MenuTree.h"

namespace vez3::Declaration_Module {

MenuNode BaseMenu = MenuNode::Submenu({});

namespace {
MenuPresenter &Presenter() {
    static MenuPresenter presenter;
    return presenter;
}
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
