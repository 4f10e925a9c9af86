// The pages that work from the offline store: an environment's views and a task.

const ENVIRONMENT_VIEW = /\/e\/[^/]+\/(?:k|list|calendar|graphics|galery|timeline|whatsapp)(?:\/[^/]+)?$/;
const TASK = /\/t\/[^/]+\/(?:k|card)$/;

export function worksOffline(pathname: string): boolean {
  const path = pathname.replace(/\/+$/, "");
  return ENVIRONMENT_VIEW.test(path) || TASK.test(path);
}
