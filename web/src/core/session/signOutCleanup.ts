// What sign-out leaves behind: nothing. Both browser storages and the query cache are
// emptied and the billing channels released; the areas register what they keep besides
// (the query cache's persisted copy, the offline store with its upload records, the
// remembered task-details tabs), so that nothing of the signed-out account is shown to,
// or sent on behalf of, the next account on the device. Local-storage keys that belong to
// no user account (another session an area keeps) are registered to survive it.

import { queryClient } from "../query/queryClient";
import { releaseRealtimeAtSignOut } from "../realtime/signOutRelease";
import { clearStore, readLocal, writeLocal } from "../../kit/storage";

/** Empties what an area keeps of the account; a promise when it finishes later. */
export type SignOutCleanup = () => void | Promise<void>;

const cleanups: SignOutCleanup[] = [];
const keptLocalKeys = new Set<string>();

export function registerSignOutCleanup(cleanup: SignOutCleanup): void {
  cleanups.push(cleanup);
}

/** Local-storage keys that outlive the sign-out. */
export function registerKeptAtSignOut(...keys: string[]): void {
  keys.forEach((key) => keptLocalKeys.add(key));
}

function clearLocalStorageBut(kept: ReadonlySet<string>): void {
  const survivors = [...kept].map((key) => [key, readLocal(key)] as const);
  clearStore("localStorage");
  for (const [key, value] of survivors) if (value !== null) writeLocal(key, value);
}

/** Clears everything at once; the returned promise settles when the areas' stores are empty too. */
export function clearSignedOutData(): Promise<void> {
  clearLocalStorageBut(keptLocalKeys);
  clearStore("sessionStorage");
  queryClient.clear();
  releaseRealtimeAtSignOut();
  return Promise.all(cleanups.map((cleanup) => cleanup())).then(() => undefined);
}
