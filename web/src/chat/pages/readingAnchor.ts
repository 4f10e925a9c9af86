// A chat's reading anchor: the first visible message and how far its top sits below the
// list's top, written when the chat is left and scrolled back to when it opens again.

import { useLayoutEffect, useRef, type RefObject } from "react";
import { getData, setData } from "../../core/lastPosition";

interface ReadingAnchor {
  id: string;
  offset: number;
  ts: number;
}

const anchorKey = (chatId: number) => `chatmsg:${chatId}`;

function readAnchor(chatId: number): ReadingAnchor | null {
  const stored = getData(anchorKey(chatId));
  if (typeof stored !== "object" || stored === null) return null;
  const { id, offset } = stored as Partial<Record<keyof ReadingAnchor, unknown>>;
  if ((typeof id !== "string" && typeof id !== "number") || typeof offset !== "number" || !Number.isFinite(offset)) return null;
  return { id: String(id), offset, ts: 0 };
}

const rows = (list: HTMLElement) => [...list.querySelectorAll<HTMLElement>("[data-message-id]")];

function firstVisible(list: HTMLElement): ReadingAnchor | null {
  const top = list.getBoundingClientRect().top;
  const row = rows(list).find((candidate) => candidate.getBoundingClientRect().bottom > top);
  const id = row?.dataset.messageId;
  return row && id ? { id, offset: row.getBoundingClientRect().top - top, ts: Date.now() } : null;
}

export interface ReadingAnchorUse {
  /** The messages are shown. */
  ready: boolean;
  /** The list shows every message (not a search), so its position is worth keeping. */
  keep: boolean;
  /** A jump to one message decides the position instead. */
  skipRestore: boolean;
}

function scrollToAnchor(list: HTMLElement, anchor: ReadingAnchor): void {
  const row = rows(list).find((candidate) => candidate.dataset.messageId === anchor.id);
  if (row) list.scrollTop += row.getBoundingClientRect().top - list.getBoundingClientRect().top - anchor.offset;
}

/** Keeps the reading anchor of the chat whose messages `list` shows. */
export function useReadingAnchor(chatId: number, list: RefObject<HTMLElement | null>, { ready, keep, skipRestore }: ReadingAnchorUse): void {
  const restored = useRef(false);

  useLayoutEffect(() => {
    const element = list.current;
    if (!ready || !keep || !element || restored.current) return;
    restored.current = true;
    const anchor = skipRestore ? null : readAnchor(chatId);
    if (anchor) scrollToAnchor(element, anchor);
  }, [chatId, list, ready, keep, skipRestore]);

  useLayoutEffect(() => {
    const element = list.current;
    if (!ready || !keep || !element) return;
    return () => {
      const anchor = firstVisible(element);
      if (anchor) setData(anchorKey(chatId), anchor);
    };
  }, [chatId, list, ready, keep]);
}
