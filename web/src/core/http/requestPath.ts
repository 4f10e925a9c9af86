// Which requests carry no scope headers, decided on the request's path resolved
// against the client's base address ("auth" and "/auth" both give "/auth").

const EXEMPT_PATHS = new Set([
  "/auth",
  "/auth/authenticated",
  "/user",
  "/user-language",
  "/users/last-enterprise",
  "/users/verify-currents",
]);
const INVITATION_LOOKUP = /^(?:\/[^/]+)*\/enterprise\/enjoy-by-mail\/[^/]+$/;
const INVITATION_ACCEPTANCE = /\/enterprise\/accept-invite-by-uuid\/?$/;

export function resolveRequestPath(url: string, baseUrl: string): string {
  try {
    return new URL(url, baseUrl).pathname;
  } catch {
    return url.split("?")[0] ?? "";
  }
}

export function isScopeHeaderExempt(path: string): boolean {
  return EXEMPT_PATHS.has(path) || INVITATION_LOOKUP.test(path) || INVITATION_ACCEPTANCE.test(path);
}
