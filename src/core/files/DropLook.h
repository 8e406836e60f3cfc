#pragma once
#include <cstddef>
#include <string>

// A file dragged over one of the editor's views, looked at before it is
// dropped, so the view can answer the drag at once, while the pointer is
// over it: whether the file is there to be read, whether it holds as many
// bytes as the view's readers ever take, and whether it is a bank collection
// file (whole banks, which only the Phantom banks load), reading only the few
// bytes that tell. Nothing here judges what a file holds beyond that: where
// the look finds nothing against a file, the reading at the drop decides.
namespace vez3::DropLook {

enum class Seen {
  Unreadable, // not there, not a file, or not to be opened
  TooShort,   // fewer bytes than the view's readers take
  Collection, // a bank collection file, by its layout
  Plain,      // nothing against it
};

// `least`: the fewest bytes the view's readers take; `collections`: whether
// to look for a bank collection's layout.
Seen At(const std::string &path, std::size_t least, bool collections);

} // namespace vez3::DropLook
