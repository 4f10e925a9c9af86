// The kit's plugin list and the extensions of its own: the discussion options, the file
// drop and paste hand-over, the link check and the placeholder text set by the body.

import { Extension, type Editor } from "@tiptap/core";
import { CodeBlockLowlight } from "@tiptap/extension-code-block-lowlight";
import { Link } from "@tiptap/extension-link";
import { TaskList } from "@tiptap/extension-list";
import { Mathematics } from "@tiptap/extension-mathematics";
import { Placeholder } from "@tiptap/extensions";
import { Plugin } from "@tiptap/pm/state";
import { StarterKit } from "@tiptap/starter-kit";
import { common, createLowlight } from "lowlight";
import { sanitizeLinkUrl } from "../../kit/sanitizeLinkUrl";
import { CheckItem } from "./checkItem";
import { KeptFields, LeafFields, LinkPreview, Media, MediaUpload, Mention, OpaqueBlock, OpaqueInline } from "./nodes";

export interface DiscussionComment {
  id: number | string;
  user_id?: number | string;
  /** The comment's document: a JSON text or the parsed list. */
  content_rich?: unknown;
  created_at?: string;
}

export interface Discussion {
  id: number | string;
  comments: DiscussionComment[];
  [field: string]: unknown;
}

export interface DiscussionUser {
  id: number | string;
  name?: string;
  [field: string]: unknown;
}

export interface DiscussionOptions {
  currentUserId: number | string | null;
  discussions: Discussion[];
  users: DiscussionUser[];
}

/** The discussions shown beside the document; configure it with the caller's options. */
export const DiscussionPlugin = Extension.create<DiscussionOptions>({
  name: "discussion",
  addOptions: () => ({ currentUserId: null, discussions: [], users: [] }),
});

export function discussionOptions(editor: Editor): DiscussionOptions | null {
  const found = editor.extensionManager.extensions.find((extension) => extension.name === "discussion");
  return found ? (found.options as DiscussionOptions) : null;
}

export type FilesHandler = (files: File[]) => void;

const handlers = new WeakMap<Editor, FilesHandler>();
const placeholders = new WeakMap<Editor, string>();

/** Who takes the files dropped on or pasted into the editor. */
export function setFilesHandler(editor: Editor, handler: FilesHandler | null): void {
  if (handler) handlers.set(editor, handler);
  else handlers.delete(editor);
}

export function setPlaceholder(editor: Editor, text: string): void {
  if (placeholders.get(editor) === text) return;
  placeholders.set(editor, text);
  if (!editor.isDestroyed) editor.view.dispatch(editor.state.tr.setMeta("addToHistory", false));
}

const filesOf = (list: FileList | null | undefined): File[] => (list ? Array.from(list) : []);

const MediaDrop = Extension.create({
  name: "mediaDrop",
  addProseMirrorPlugins() {
    const editor = this.editor;
    const hand = (files: File[]) => {
      const handler = handlers.get(editor);
      if (files.length === 0 || !handler || !editor.isEditable) return false;
      handler(files);
      return true;
    };
    return [
      new Plugin({
        props: {
          handleDrop: (_view, event, _slice, moved) => !moved && hand(filesOf(event.dataTransfer?.files)),
          handlePaste: (_view, event) => hand(filesOf(event.clipboardData?.files)),
        },
      }),
    ];
  },
});

const isAcceptedLink = (url: string) => sanitizeLinkUrl(url) !== undefined;

const CheckedLink = Link.extend({
  addAttributes() {
    return {
      ...this.parent?.(),
      href: { default: null, parseHTML: (element: HTMLElement) => sanitizeLinkUrl(element.getAttribute("href") ?? "") ?? null },
      noPreview: { default: false, rendered: false },
      extra: { default: null, rendered: false },
    };
  },
}).configure({ openOnClick: false, autolink: true, defaultProtocol: "https", isAllowedUri: isAcceptedLink, shouldAutoLink: isAcceptedLink });

/** The kit's plugin list; add the discussion plugin configured for the document. */
export const editorKit = [
  StarterKit.configure({ codeBlock: false, link: false, trailingNode: false }),
  CheckedLink,
  CodeBlockLowlight.configure({ lowlight: createLowlight(common) }),
  TaskList,
  CheckItem.configure({ nested: false }),
  Mathematics,
  Placeholder.configure({ placeholder: ({ editor }) => placeholders.get(editor) ?? "" }),
  KeptFields,
  LeafFields,
  Media,
  MediaUpload,
  LinkPreview,
  Mention,
  OpaqueBlock,
  OpaqueInline,
  MediaDrop,
];
