#include "core/model/EditorViews.h"

namespace vez3 {

namespace {
EditorViews gViews;
}

EditorViews &editorViews() { return gViews; }

void ResetEditorViews() { gViews = EditorViews{}; }

} // namespace vez3
