// Addresses inside the chat area, built from the current one so that they keep its
// enterprise segment: "/c/<uuid>/chat/12/files" has the chat root "/c/<uuid>/chat".

import { pathSegment } from "../../core/http/apiPath";

const CHAT_ROOT = /^(.*?\/chat)(?:\/|$)/;

export type ChatTab = "messages" | "files" | "scheduled" | "search";

const TABS: readonly string[] = ["messages", "files", "scheduled", "search"];

export function chatRootOf(pathname: string): string {
  return CHAT_ROOT.exec(pathname)?.[1] ?? "/chat";
}

export function chatPath(pathname: string, chatId: number, tab: ChatTab = "messages"): string {
  return `${chatRootOf(pathname)}/${pathSegment(chatId)}/${tab}`;
}

/** The tab an address under a chat names; "messages" for the chat's own address. */
export function chatTabOf(pathname: string): ChatTab {
  const last = pathname.replace(/\/+$/, "").split("/").pop() ?? "";
  return TABS.includes(last) ? (last as ChatTab) : "messages";
}
