#pragma once
#include <QImage>
#include <QString>

namespace vez3 {

// The shipped skin pictures reached by file name ("ButtSlvL.png"), for code
// that picks a picture at run time. Pictures that ship with the editor come
// from their kept slot (ShippedPictures); any other name is read anew.
namespace SkinPictures {

// The picture, or a null image while its file gives none.
QImage Get(const QString &fileName);
// Forgets every kept picture (tests that change the resource folder).
void Clear();

} // namespace SkinPictures
} // namespace vez3
