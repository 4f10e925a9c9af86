// Where the console's sign-in page leads: back to the console address the guard came from,
// else the releases page. Only console paths count, never the sign-in page itself.

export const ADMIN_LOGIN_PATH = "/admin/login";
export const ADMIN_LANDING_PATH = "/admin/releases";

export interface AdminLoginState {
  from: string;
}

function pathOf(address: string): string {
  return address.split(/[?#]/, 1)[0] ?? "";
}

function isConsoleAddress(address: string): boolean {
  const path = pathOf(address);
  const underConsole = path === "/admin" || path.startsWith("/admin/");
  const isSignIn = path === ADMIN_LOGIN_PATH || path.startsWith(`${ADMIN_LOGIN_PATH}/`);
  return underConsole && !isSignIn;
}

/** The navigation state's `from` when it is a console address other than the sign-in page. */
export function adminReturnPath(state: unknown): string {
  const from = typeof state === "object" && state !== null ? (state as Partial<AdminLoginState>).from : undefined;
  return typeof from === "string" && isConsoleAddress(from) ? from : ADMIN_LANDING_PATH;
}
