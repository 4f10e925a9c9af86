// The rich-text editor kit, for the areas that edit documents.

export { LEAF_MARKS, LINK_PREVIEW, MEDIA_TYPES, blocksToDoc, docToBlocks, isElement, isLeaf, type Block, type Leaf, type MarkKey, type RichNode } from "./editor/blocks";
export { EditorBody, EditorFrame, FloatingToolbar, useKitEditor, type EditorVariant, type KitEditorOptions } from "./editor/Editor";
export { EditorMediaUploadProvider, MEDIA_NEEDS_OWNER } from "./editor/EditorMediaUploadProvider";
export { editorValue } from "./editor/editorValue";
export { DiscussionPlugin, editorKit, type Discussion, type DiscussionOptions, type DiscussionUser } from "./editor/extensions";
export { MARK_BOLD, insertMediaBlocks, toggleMark } from "./editor/transforms";
