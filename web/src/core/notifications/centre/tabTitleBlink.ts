// The tab's title blinks while chats have unread messages, outside the chat pages, and the
// tab's own unread counter of inbox items. The page's own titles are remembered so that
// the last one comes back when the blink stops.

import { useCallback, useEffect, useRef, useState } from "react";
import { useLocation } from "react-router";
import { useAsRef } from "../../../kit/hooks/useAsRef";
import { translate } from "../../i18n/translate";

const BLINK_MS = 1_000;
const LEADING_COUNT = /^\(\d+\+?\)\s/;

const unreadOne = () => translate("notifications.tab_unread_one", "Nova Notificação");
const unreadMany = () => translate("notifications.tab_unread_many", "Novas Notificações");

function isBlinkTitle(title: string): boolean {
  return title.includes(unreadOne()) || title.includes(unreadMany()) || title.includes("🔔");
}

function blinkText(total: number): string {
  return `(${total >= 99 ? "99+" : total}) ${total > 1 ? unreadMany() : unreadOne()}`;
}

export interface TabTitleBlink {
  unreadCount: number;
  increment: () => void;
  reset: () => void;
}

export function useTabTitleBlink(userId: number | null | undefined, totalUnread: number): TabTitleBlink {
  const { pathname } = useLocation();
  const signedIn = userId !== null && userId !== undefined;
  const [unreadCount, setUnreadCount] = useState(0);
  // A sign-out sets the counter back to 0 as it renders.
  const [wasSignedIn, setWasSignedIn] = useState(signedIn);
  if (wasSignedIn !== signedIn) {
    setWasSignedIn(signedIn);
    if (!signedIn) setUnreadCount(0);
  }
  const remembered = useRef(document.title);
  const total = useAsRef(totalUnread);
  const timer = useRef<ReturnType<typeof setInterval> | null>(null);
  // The title the blink set last, told apart from titles the page sets.
  const blinkSet = useRef<string | null>(null);

  const setTitle = (title: string) => {
    blinkSet.current = title;
    document.title = title;
  };

  const stop = useCallback(() => {
    if (timer.current === null) return;
    clearInterval(timer.current);
    timer.current = null;
    setTitle(remembered.current);
  }, []);

  const start = useCallback(() => {
    if (timer.current !== null || pathname.includes("/chat")) return;
    const current = document.title.replace(LEADING_COUNT, "");
    if (!isBlinkTitle(current)) remembered.current = current;
    let showBlink = true;
    timer.current = setInterval(() => {
      setTitle(showBlink ? blinkText(total.current) : remembered.current);
      showBlink = !showBlink;
    }, BLINK_MS);
  }, [pathname, total]);

  const unread = totalUnread > 0;
  useEffect(() => {
    if (signedIn && unread) start();
    else stop();
  }, [signedIn, unread, start, stop]);
  useEffect(() => stop, [stop]);

  // Titles the page sets itself become the remembered title.
  useEffect(() => {
    const observer = new MutationObserver(() => {
      const title = document.title;
      if (title === blinkSet.current) return;
      if (!isBlinkTitle(title) && !LEADING_COUNT.test(title)) remembered.current = title;
    });
    observer.observe(document.head, { childList: true, subtree: true, characterData: true });
    return () => observer.disconnect();
  }, []);

  const increment = useCallback(() => setUnreadCount((count) => count + 1), []);
  const reset = useCallback(() => setUnreadCount(0), []);
  return { unreadCount, increment, reset };
}
