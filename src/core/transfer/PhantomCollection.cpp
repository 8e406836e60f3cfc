/*
 * Keeps a plain pointer, null until set; registering another replaces it and deletes nothing.
 */
#include "core/transfer/PhantomCollection.h"

namespace vez3::Transmit_Support {

namespace {
PhantomCollection *gCollection = nullptr;
}

void SetPhantomCollection(PhantomCollection *collection) { gCollection = collection; }
PhantomCollection *PhC() { return gCollection; }

} // namespace vez3::Transmit_Support
