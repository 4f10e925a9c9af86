// Links to share: they go through the public "/open" page, which opens the route in the
// desktop application when it is installed.

import { publicOrigin } from "./publicOrigin";

type Id = string | number;

export function shareLink(route: string): string {
  return `${publicOrigin()}/open?to=${encodeURIComponent(route)}`;
}

const segment = (value: Id) => encodeURIComponent(String(value));

export const shareRoutes = {
  environmentBoard: (enterprise: Id, environment: Id) => `/c/${segment(enterprise)}/e/${segment(environment)}/k`,
  folder: (enterprise: Id, folder: Id) => `/c/${segment(enterprise)}/f/${segment(folder)}`,
  chat: (enterprise: Id, chat: Id) => `/c/${segment(enterprise)}/chat/${segment(chat)}/messages`,
  note: (enterprise: Id, note: Id, status?: string) =>
    `/c/${segment(enterprise)}/notes?note=${segment(note)}${status ? `&status=${encodeURIComponent(status)}` : ""}`,
  member: (enterprise: Id, user: Id) => `/c/${segment(enterprise)}/member/${segment(user)}`,
  /** The page as it is: path and query. */
  currentPage: (location: Pick<Location, "pathname" | "search"> = window.location) => location.pathname + location.search,
  /** The current view: list and calendar keep their query; other views share the board ("/k") without query. */
  currentView: (location: Pick<Location, "pathname" | "search"> = window.location) => {
    const { pathname, search } = location;
    if (/\/(?:list|calendar)\/?$/.test(pathname)) return pathname + search;
    return pathname.replace(/\/(?:graphics|k)\/?$/, "/k");
  },
};
