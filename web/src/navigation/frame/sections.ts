// The frame's sections: which one an address belongs to, in the rail and in the sidebar
// panel, and where each section's button leads.

import { latestChat, type Chat } from "../../chat/chat";
import { getLastAccess, getLastChatId, getSearch } from "../../core/lastPosition";

export type Section = "home" | "tasks" | "calendar" | "notes" | "chat";

export const SECTIONS: readonly Section[] = ["home", "tasks", "calendar", "notes", "chat"];

export function railSectionOf(pathname: string): Section {
  if (pathname.includes("/chat")) return "chat";
  if (pathname.includes("/notes")) return "notes";
  if (pathname.includes("/my-tasks/calendar")) return "calendar";
  if (pathname.includes("/my-tasks")) return "tasks";
  return "home";
}

export function panelSectionOf(pathname: string): Section {
  if (pathname.includes("/chat")) return "chat";
  if (pathname.includes("/notes")) return "notes";
  if (pathname.includes("/my-tasks/list") || pathname.includes("/my-tasks/recurring")) return "tasks";
  if (pathname.includes("/my-tasks/calendar")) return "calendar";
  return "home";
}

export interface SectionContext {
  /** U: the current enterprise's uuid. */
  enterpriseUuid: string;
  /** The current path and query. */
  address: string;
  currentChatId: number | string | null;
  chats: readonly Chat[];
}

/** The chat the chat button opens: the current one, else the remembered one, else the latest. */
function chatTarget({ enterpriseUuid, currentChatId, chats }: SectionContext): string | null {
  if (currentChatId !== null && currentChatId !== "") return String(currentChatId);
  const remembered = getLastChatId(enterpriseUuid);
  if (remembered) return remembered;
  const latest = latestChat(chats);
  return latest ? String(latest.id) : null;
}

export function sectionAddress(section: Section, context: SectionContext): string {
  const root = `/c/${context.enterpriseUuid}`;
  switch (section) {
    case "home": {
      const lastAccess = getLastAccess(context.enterpriseUuid);
      return lastAccess && lastAccess !== context.address ? lastAccess : root;
    }
    case "tasks":
      return `${root}/my-tasks/list`;
    case "calendar":
      return `${root}/my-tasks/calendar`;
    case "notes":
      return `${root}/notes${getSearch(`notes:${context.enterpriseUuid}`)}`;
    case "chat": {
      const chatId = chatTarget(context);
      return chatId ? `${root}/chat/${encodeURIComponent(chatId)}/messages` : `${root}/chat`;
    }
  }
}
