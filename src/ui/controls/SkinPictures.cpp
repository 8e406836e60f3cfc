/*
 * Serves listed pictures from their shared slots and loads other names on each call without
 * keeping them.
 */
#include "ui/controls/SkinPictures.h"

#include "platform/toolkit/Graphics.h"
#include "ui/controls/ShippedPictures.h"

namespace vez3::SkinPictures {

QImage Get(const QString &fileName) {
  if (ShippedPictures::Slot *slot = ShippedPictures::ByFileName(fileName)) return slot->Get();
  return LoadResourcePicture(fileName);
}

void Clear() { ShippedPictures::ResetAll(); }

} // namespace vez3::SkinPictures
