// The pages that work from the offline store: an environment's views and a task.

import { VIEW_ROUTE_SEGMENTS } from "../../environments/environmentRecords";

const VIEW_SEGMENTS = [...Object.values(VIEW_ROUTE_SEGMENTS), "whatsapp"].join("|");
const ENVIRONMENT_VIEW = new RegExp(`/e/[^/]+/(?:${VIEW_SEGMENTS})(?:/[^/]+)?$`);
const TASK = /\/t\/[^/]+\/(?:k|card)$/;

export function worksOffline(pathname: string): boolean {
  const path = pathname.replace(/\/+$/, "");
  return ENVIRONMENT_VIEW.test(path) || TASK.test(path);
}
