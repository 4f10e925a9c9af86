// The shell's key-value stores: JSON objects kept in files of the application data directory.

import { invoke } from "./bridge";

export interface StoreOptions {
  /** Entries of a store whose file does not exist yet. */
  defaults?: Record<string, unknown>;
  /** true: save 100 ms after the last change (the default); a delay in ms; false: only on save(). */
  autoSave?: boolean | number;
}

export interface ShellStore {
  /** The value, or null when there is no such key. */
  get<T>(key: string): Promise<T | null>;
  set(key: string, value: unknown): Promise<void>;
  /** True when there was such a key. */
  delete(key: string): Promise<boolean>;
  /** Resolves once the file is written. */
  save(): Promise<void>;
}

/** Loads a store by its file name (loading it again gives the same store). */
export async function loadStore(path: string, options?: StoreOptions): Promise<ShellStore> {
  const rid = await invoke<number>("plugin:store|load", options ? { path, options } : { path });
  return {
    get: (key) => invoke("plugin:store|get", { rid, key }),
    set: async (key, value) => {
      await invoke("plugin:store|set", { rid, key, value });
    },
    delete: (key) => invoke<boolean>("plugin:store|delete", { rid, key }),
    save: async () => {
      await invoke("plugin:store|save", { rid });
    },
  };
}
