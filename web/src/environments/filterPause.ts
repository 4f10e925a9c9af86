// Pauses of an environment's default filter, per tab: "env-filter-main-paused:<environment
// id>:<view key>" in session storage. The board filters set and read them; a new sign-in
// starts without any.

const PAUSE_KEY_PREFIX = "env-filter-main-paused:";

function storedPauseKeys(store: Storage): string[] {
  const keys: string[] = [];
  for (let index = 0; index < store.length; index += 1) {
    const key = store.key(index);
    if (key?.startsWith(PAUSE_KEY_PREFIX)) keys.push(key);
  }
  return keys;
}

/** Removes every pause of this tab. */
export function clearFilterPauses(): void {
  try {
    const store = window.sessionStorage;
    for (const key of storedPauseKeys(store)) store.removeItem(key);
  } catch {
    // session storage refused: there is nothing stored to clear
  }
}
