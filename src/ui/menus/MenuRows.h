#pragma once
#include <initializer_list>
#include <vector>

#include "platform/toolkit/Menus.h"

namespace vez3::ui {

// Writes a bar's table row by row, in the order the builders add the items.
struct MenuRows {
  std::vector<MenuSpec> rows;

  MenuRows &menu(const char *name, const char *caption) {
    rows.push_back({QString(), QString::fromLatin1(name), QString::fromLatin1(caption)});
    return *this;
  }
  MenuRows &item(const char *parent, const char *name, const char *caption, const char *shortcut = "",
                 MenuKind kind = MenuKind::Plain) {
    rows.push_back({QString::fromLatin1(parent), QString::fromLatin1(name), QString::fromLatin1(caption),
                    QString::fromLatin1(shortcut), -1, true, kind});
    return *this;
  }
  MenuRows &separator(const char *parent, const char *name) { return item(parent, name, "-"); }
  // Members first, first + 1 ... of the item array `name`, one per caption.
  MenuRows &array(const char *parent, const char *name, int first, std::initializer_list<const char *> captions) {
    int index = first;
    for (const char *caption : captions)
      rows.push_back({QString::fromLatin1(parent), QString::fromLatin1(name), QString::fromLatin1(caption),
                      QString(), index++});
    return *this;
  }
};

} // namespace vez3::ui
