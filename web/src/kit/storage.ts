// Browser storage access that never throws: a missing, refused or unreadable store
// reads as nothing, and writes to it are dropped.

export type StoreName = "localStorage" | "sessionStorage";

function store(name: StoreName): Storage | null {
  try {
    return typeof window === "undefined" ? null : window[name];
  } catch {
    return null;
  }
}

function read(name: StoreName, key: string): string | null {
  try {
    return store(name)?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

function readJson(name: StoreName, key: string): unknown {
  const raw = read(name, key);
  if (raw === null) return null;
  try {
    return JSON.parse(raw) as unknown;
  } catch {
    return null;
  }
}

/** True when the value was stored. */
function write(name: StoreName, key: string, value: string): boolean {
  try {
    const target = store(name);
    target?.setItem(key, value);
    return target !== null;
  } catch {
    return false; // storage full or refused
  }
}

function remove(name: StoreName, key: string): void {
  try {
    store(name)?.removeItem(key);
  } catch {
    // storage refused
  }
}

export const readLocal = (key: string) => read("localStorage", key);
export const readLocalJson = (key: string) => readJson("localStorage", key);
export const writeLocal = (key: string, value: string) => write("localStorage", key, value);
export const removeLocal = (key: string) => remove("localStorage", key);

export const readSession = (key: string) => read("sessionStorage", key);
export const readSessionJson = (key: string) => readJson("sessionStorage", key);
export const writeSession = (key: string, value: string) => write("sessionStorage", key, value);
export const removeSession = (key: string) => remove("sessionStorage", key);

/** Empties one whole store (local or session storage); a refused store is left as it is. */
export function clearStore(name: StoreName): void {
  try {
    store(name)?.clear();
  } catch {
    // storage refused
  }
}
