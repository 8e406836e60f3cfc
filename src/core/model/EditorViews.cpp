/*
 * Holds the single set of view callbacks that the program model calls through editorViews().
 */
#include "core/model/EditorViews.h"

#include "core/app/Hooks.h"

namespace vez3 {

namespace {
EditorViews gViews;
}

EditorViews &editorViews() { return gViews; }
VEZ3_REGISTER_HOOKS("EditorViews", editorViews());

void ResetEditorViews() { gViews = EditorViews{}; }

} // namespace vez3
