// Signing a page in without the sign-in page: the session is written into the page
// origin's storage by the page's own session module, as a finished sign-in leaves it.
import type { Page } from "playwright-core";
import {
  writeStoredPreferences,
  writeStoredRole,
  writeStoredSessionId,
  writeStoredToken,
  writeStoredUser,
} from "../../../web/src/core/session/storedSession";
import type { User, UserPreferences } from "../../../web/src/core/session/user";

/** A stored session: the bearer token and user record, and what a sign-in may add. */
export interface Account {
  token: string;
  user: User;
  /** The device's session on the server. */
  sessionId?: number;
  /** The tab's role in its enterprise. */
  role?: unknown;
  preferences?: UserPreferences;
}

/**
 * Ana of the stand-in's default fixture. Her stored record is older than the server's
 * ("Ana", the server says "Ana Souza"), so a refresh from GET /auth/me shows.
 */
export const ANA: Account = { token: "fixture-token-ana", user: { id: 1, name: "Ana", email_verified_at: "2024-01-10T12:00:00Z" } };

/** Bruno of the stand-in's settings fixture, a member of Acme beside Ana. */
export const BRUNO: Account = { token: "fixture-token-bruno", user: { id: 2, name: "Bruno Lima", email_verified_at: "2024-01-10T12:00:00Z" } };

/** Entries of the page's local storage and the tab's session storage. */
export interface Storages {
  local?: Record<string, string>;
  session?: Record<string, string>;
}

/** What the session module writes for an account, caught in Node instead of a browser. */
function sessionStorages(as: Account): Required<Storages> {
  const storages = { local: {}, session: {} } as Required<Storages>;
  const recorder = (into: Record<string, string>) => ({
    setItem: (key: string, value: string) => {
      into[key] = value;
    },
  });
  const global = globalThis as unknown as { window?: unknown };
  global.window = { localStorage: recorder(storages.local), sessionStorage: recorder(storages.session) };
  try {
    writeStoredToken(as.token);
    writeStoredUser(as.user);
    if (as.sessionId !== undefined) writeStoredSessionId(as.sessionId);
    if (as.role !== undefined) writeStoredRole(as.role);
    if (as.preferences) writeStoredPreferences(as.preferences);
  } finally {
    delete global.window;
  }
  return storages;
}

/**
 * Writes storage entries for the page origin `origin` (the stand-in's page server). The
 * page visits an empty document of that origin for it, so the application does not
 * start; the test then opens the address it wants.
 */
export async function writeStorages(page: Page, origin: string, { local = {}, session = {} }: Storages): Promise<void> {
  // Under /api/, which the service worker leaves to the network: a worker a former test
  // installed would otherwise answer the door with the application, which then starts.
  const door = `${origin}/api/__e2e-storage`;
  await page.route(door, (route) => route.fulfill({ contentType: "text/html", body: "<!doctype html><title>storage</title>" }));
  try {
    await page.goto(door);
    await page.evaluate(
      ({ local, session }) => {
        for (const [key, value] of Object.entries(local)) window.localStorage.setItem(key, value);
        for (const [key, value] of Object.entries(session)) window.sessionStorage.setItem(key, value);
      },
      { local, session },
    );
  } finally {
    await page.unroute(door);
  }
}

/** Signs the page in as `as` on the stand-in's page server at `origin`; open an address next. */
export function signIn(page: Page, as: Account, origin: string): Promise<void> {
  return writeStorages(page, origin, sessionStorages(as));
}
