// The "/notifications" requests. Item ids go into paths as single segments; every POST
// sends an empty object.

import { apiClient } from "../../http/clients";
import { apiPath } from "../../http/apiPath";
import type { InboxNotification, InboxPage, InboxStatus } from "./inboxNotification";
import { isRecord } from "../../../kit/isRecord";

const pageNumber = (value: unknown, fallback: number): number =>
  typeof value === "number" && Number.isInteger(value) && value > 0 ? value : fallback;

/** The answer's `data` as a page; an answer without one is an empty last page. */
export function readInboxPage(body: unknown, page: number): InboxPage {
  const data = isRecord(body) ? body.data : undefined;
  if (!isRecord(data) || !Array.isArray(data.data)) return { data: [], current_page: page, last_page: page };
  const items = data.data.filter((item): item is InboxNotification => isRecord(item) && typeof item.id === "number");
  const current = pageNumber(data.current_page, page);
  return { data: items, current_page: current, last_page: pageNumber(data.last_page, current) };
}

export async function fetchInboxPage(page: number, status: InboxStatus, enterpriseUuid: string | undefined): Promise<InboxPage> {
  const params: Record<string, string | number> = { page };
  if (status) params.status = status;
  if (enterpriseUuid) params.enterprise_uuid = enterpriseUuid;
  const { data } = await apiClient.get<unknown>("/notifications", { params });
  return readInboxPage(data, page);
}

const post = (path: string) => apiClient.post(path, {}).then(() => undefined);

export const markNotificationRead = (id: number) => post(apiPath`/notifications/${id}/verify`);
export const markAllNotificationsRead = () => post("/notifications/verify-all");
export const archiveNotification = (id: number) => post(apiPath`/notifications/${id}/archive`);
export const archiveAllNotifications = () => post("/notifications/archive-all");
export const unarchiveNotification = (id: number) => post(apiPath`/notifications/${id}/unarchive`);
export const unarchiveAllNotifications = () => post("/notifications/unarchive-all");
