// An editable text box with @-mentions and light formatting. The box is our own
// contenteditable: its content is read back as text with marks (mentionText.ts) on every
// input, a mention is an atomic chip followed by a blank, pasted content enters as plain
// text, and a value set from outside replaces the content only while the box has no focus.

import {
  useCallback,
  useLayoutEffect,
  useRef,
  useState,
  type ClipboardEvent,
  type FocusEvent,
  type FormEvent,
  type KeyboardEvent,
} from "react";
import { createPortal } from "react-dom";
import { useTranslation } from "../kit/hooks/useTranslation";
import { Avatar } from "../kit/avatar/Avatar";
import { cn } from "../kit/cn";
import type { MentionableUser } from "./chatApi";
import { useMentionableUsers } from "./chatQueries";
import {
  ALL_MENTION,
  contentMentions,
  contentText,
  isMentionChip,
  mentionCandidates,
  mentionChip,
  textContentNodes,
  type Mention,
  type MentionCandidate,
  type MentionFormat,
} from "./mentionText";
import { UserHoverCard } from "./UserHoverCard";

export type { Mention, MentionFormat } from "./mentionText";

export interface MentionTextareaProps {
  value: string;
  onChange: (text: string) => void;
  onMentionsChange?: (mentions: Mention[]) => void;
  /** Its candidates are this environment's mentionable users. */
  environmentId?: number | string | null;
  /** Candidates instead of the environment's users. */
  usersOverride?: readonly MentionableUser[];
  /** Only the listed users are offered: no "all". */
  strictUsersList?: boolean;
  id?: string;
  className?: string;
  placeholder?: string;
  onKeyDown?: (event: KeyboardEvent<HTMLDivElement>) => void;
  onFocus?: (event: FocusEvent<HTMLDivElement>) => void;
  onBlur?: (event: FocusEvent<HTMLDivElement>) => void;
  onInput?: (event: FormEvent<HTMLDivElement>) => void;
  onPaste?: (event: ClipboardEvent<HTMLDivElement>) => void;
  /** "plain" writes "@" and the name; "bracket" writes "@[name](User:id)". */
  mentionFormat?: MentionFormat;
  /** Shows the marks of a value set from outside in their style. */
  highlightRawMarkdown?: boolean;
}

interface MentionQuery {
  node: Text;
  /** Where the "@" stands in the node. */
  start: number;
  query: string;
}

const NO_USERS: readonly MentionableUser[] = [];
const MENTION_BEFORE_CARET = /(?:^|[\s\u00a0])@([^\s\u00a0@]*)$/;
const FORMAT_KEYS: Readonly<Record<string, string>> = { b: "bold", i: "italic", u: "underline" };

/** The "@" and letters just before a collapsed caret inside the box, if any. */
function mentionQueryAt(root: HTMLElement): MentionQuery | null {
  const selection = root.ownerDocument.getSelection();
  if (!selection || !selection.isCollapsed || !selection.anchorNode) return null;
  const node = selection.anchorNode;
  if (!(node instanceof Text) || !root.contains(node)) return null;
  const before = (node.textContent ?? "").slice(0, selection.anchorOffset);
  const found = MENTION_BEFORE_CARET.exec(before);
  if (!found) return null;
  const query = found[1] ?? "";
  return { node, start: selection.anchorOffset - query.length - 1, query };
}

/** The chip just before a collapsed caret, which Backspace removes whole. */
function chipBeforeCaret(root: HTMLElement): HTMLElement | null {
  const selection = root.ownerDocument.getSelection();
  if (!selection || !selection.isCollapsed || !selection.anchorNode || !root.contains(selection.anchorNode)) return null;
  const { anchorNode: node, anchorOffset: offset } = selection;
  const previous = node instanceof Text ? (offset === 0 ? node.previousSibling : null) : (node.childNodes[offset - 1] ?? null);
  return previous && isMentionChip(previous) ? (previous as HTMLElement) : null;
}

function placeCaretAfter(node: Node) {
  const document = node.ownerDocument;
  const selection = document?.getSelection();
  if (!document || !selection) return;
  const range = document.createRange();
  range.setStartAfter(node);
  range.collapse(true);
  selection.removeAllRanges();
  selection.addRange(range);
}

/** Inserts plain text at the caret: the browser's own insertion (kept in its undo history), else by hand. */
function insertPlainText(root: HTMLElement, text: string) {
  const document = root.ownerDocument;
  if (document.queryCommandSupported?.("insertText") && document.execCommand("insertText", false, text)) return;
  const selection = document.getSelection();
  if (!selection || selection.rangeCount === 0 || !root.contains(selection.anchorNode)) {
    root.append(document.createTextNode(text));
    return;
  }
  const range = selection.getRangeAt(0);
  range.deleteContents();
  const node = document.createTextNode(text);
  range.insertNode(node);
  placeCaretAfter(node);
}

function candidateKey(candidate: MentionCandidate): string {
  return candidate.kind === "all" ? ALL_MENTION : `user:${candidate.user.id}`;
}

const sameMentions = (a: readonly Mention[], b: readonly Mention[]) => a.length === b.length && a.every((mention, index) => mention.id === b[index]?.id);

export function MentionTextarea({
  value,
  onChange,
  onMentionsChange,
  environmentId,
  usersOverride,
  strictUsersList = false,
  id,
  className,
  placeholder,
  onKeyDown,
  onFocus,
  onBlur,
  onInput,
  onPaste,
  mentionFormat = "plain",
  highlightRawMarkdown = false,
}: MentionTextareaProps) {
  const { t } = useTranslation();
  const editorRef = useRef<HTMLDivElement>(null);
  const shownText = useRef<string | null>(null);
  const reportedMentions = useRef<Mention[]>([]);
  const [chips, setChips] = useState<HTMLElement[]>([]);
  const [query, setQuery] = useState<MentionQuery | null>(null);
  const [activeIndex, setActiveIndex] = useState(0);
  const [empty, setEmpty] = useState(value === "");

  const mentionable = useMentionableUsers(usersOverride ? null : environmentId).data;
  const users = usersOverride ?? mentionable ?? NO_USERS;
  const candidates = query ? mentionCandidates(users, query.query, { offerAll: !strictUsersList }) : [];
  const usersById = new Map(users.map((user) => [user.id, user]));

  const syncDerived = useCallback(() => {
    const editor = editorRef.current;
    if (!editor) return;
    setChips([...editor.querySelectorAll<HTMLElement>("[data-mention]")]);
    const mentions = contentMentions(editor);
    if (!sameMentions(mentions, reportedMentions.current)) {
      reportedMentions.current = mentions;
      onMentionsChange?.(mentions);
    }
  }, [onMentionsChange]);

  /** Reads the content back; tells the caller when its text changed. */
  const readBack = useCallback(() => {
    const editor = editorRef.current;
    if (!editor) return;
    const text = contentText(editor, mentionFormat);
    setEmpty(text === "");
    if (text !== shownText.current) {
      shownText.current = text;
      onChange(text);
    }
    syncDerived();
  }, [mentionFormat, onChange, syncDerived]);

  // A value from outside replaces the content, unless the user is typing in the box.
  useLayoutEffect(() => {
    const editor = editorRef.current;
    if (!editor || value === shownText.current || editor.ownerDocument.activeElement === editor) return;
    editor.replaceChildren(...textContentNodes(editor.ownerDocument, value, { users, highlightRawMarkdown }));
    shownText.current = value;
    setEmpty(value === "");
    syncDerived();
  }, [value, users, highlightRawMarkdown, syncDerived]);

  const insertCandidate = (candidate: MentionCandidate) => {
    const editor = editorRef.current;
    if (!editor || !query) return;
    const document = editor.ownerDocument;
    const range = document.createRange();
    const caret = document.getSelection()?.anchorNode === query.node ? (document.getSelection()?.anchorOffset ?? query.start) : query.start + query.query.length + 1;
    range.setStart(query.node, query.start);
    range.setEnd(query.node, Math.min(caret, query.node.length));
    range.deleteContents();
    const chip = candidate.kind === "all" ? mentionChip(document, ALL_MENTION, ALL_MENTION) : mentionChip(document, candidate.user.name ?? "", candidate.user.id);
    const blank = document.createTextNode("\u00a0");
    range.insertNode(blank);
    range.insertNode(chip);
    const selection = document.getSelection();
    selection?.removeAllRanges();
    const after = document.createRange();
    after.setStart(blank, 1);
    after.collapse(true);
    selection?.addRange(after);
    setQuery(null);
    readBack();
  };

  const handleKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (query && candidates.length > 0) {
      if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        event.preventDefault();
        const step = event.key === "ArrowDown" ? 1 : -1;
        setActiveIndex((index) => (index + step + candidates.length) % candidates.length);
        return;
      }
      if (event.key === "Enter" || event.key === "Tab") {
        event.preventDefault();
        insertCandidate(candidates[Math.min(activeIndex, candidates.length - 1)] as MentionCandidate);
        return;
      }
      if (event.key === "Escape") {
        event.preventDefault();
        event.stopPropagation();
        setQuery(null);
        return;
      }
    }
    onKeyDown?.(event);
    if (event.defaultPrevented) return;
    const editor = editorRef.current;
    if (!editor) return;
    if (event.key === "Backspace") {
      const chip = chipBeforeCaret(editor);
      if (chip) {
        event.preventDefault();
        const previous = chip.previousSibling;
        chip.remove();
        if (previous) placeCaretAfter(previous);
        readBack();
      }
      return;
    }
    const command = (event.ctrlKey || event.metaKey) && !event.altKey ? FORMAT_KEYS[event.key.toLowerCase()] : undefined;
    if (command) {
      event.preventDefault();
      editor.ownerDocument.execCommand(command);
      readBack();
    }
  };

  const handleInput = (event: FormEvent<HTMLDivElement>) => {
    readBack();
    const editor = editorRef.current;
    const next = editor ? mentionQueryAt(editor) : null;
    if (next?.query !== query?.query) setActiveIndex(0);
    setQuery(next);
    onInput?.(event);
  };

  const handlePaste = (event: ClipboardEvent<HTMLDivElement>) => {
    onPaste?.(event);
    if (event.defaultPrevented) return;
    event.preventDefault();
    const editor = editorRef.current;
    if (!editor) return;
    insertPlainText(editor, event.clipboardData.getData("text/plain"));
    readBack();
  };

  const handleBlur = (event: FocusEvent<HTMLDivElement>) => {
    setQuery(null);
    onBlur?.(event);
  };

  return (
    <div className="relative">
      <div
        ref={editorRef}
        id={id}
        role="textbox"
        aria-multiline="true"
        aria-placeholder={placeholder}
        aria-autocomplete="list"
        aria-expanded={candidates.length > 0}
        contentEditable
        suppressContentEditableWarning
        data-mention-textarea=""
        className={cn("min-h-9 w-full rounded-lg border border-input px-3 py-2 text-sm break-words whitespace-pre-wrap outline-none focus-visible:ring-[3px] focus-visible:ring-ring/50", className)}
        onKeyDown={handleKeyDown}
        onInput={handleInput}
        onPaste={handlePaste}
        onFocus={onFocus}
        onBlur={handleBlur}
      />
      {empty && placeholder && <span className="pointer-events-none absolute top-2 left-3 text-sm text-muted-foreground">{placeholder}</span>}
      {candidates.length > 0 && (
        <ul role="listbox" aria-label={t("notif_level_mentions", "Menções")} className="absolute z-50 mt-1 w-64 overflow-hidden rounded-lg border bg-popover p-1 text-sm shadow-lg">
          {candidates.map((candidate, index) => (
            <li
              key={candidateKey(candidate)}
              role="option"
              aria-label={candidate.kind === "all" ? `@${ALL_MENTION}` : candidate.user.name}
              aria-selected={index === activeIndex}
              className={cn("flex cursor-pointer items-center gap-2 rounded-md px-2 py-1.5", index === activeIndex && "bg-accent")}
              onMouseDown={(event) => {
                event.preventDefault();
                insertCandidate(candidate);
              }}
              onMouseEnter={() => setActiveIndex(index)}
            >
              {candidate.kind === "all" ? (
                <span className="font-medium">@{ALL_MENTION}</span>
              ) : (
                <>
                  <Avatar person={candidate.user} size="xs" showTooltip={false} />
                  <span className="truncate">{candidate.user.name}</span>
                </>
              )}
            </li>
          ))}
        </ul>
      )}
      {chips.map((chip) => {
        const user = usersById.get(Number(chip.dataset.userId));
        return user ? createPortal(<UserHoverCard user={user}><span data-mention-hover className="absolute inset-0" /></UserHoverCard>, chip, chip.dataset.mentionId) : null;
      })}
    </div>
  );
}
