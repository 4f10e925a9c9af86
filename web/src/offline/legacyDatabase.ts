// The key-value database of earlier releases is deleted once per browser. The flag is
// set only when every deletion went through, so a blocked one is tried at the next start.

const LEGACY_DATABASES = ["keyval-store"];
/** Belongs to the browser, not to an account: it outlives sign-out. */
export const LEGACY_CLEANED_FLAG = "oxel:legacy-idb-cleaned";

function readFlag(): string | null {
  try {
    return window.localStorage.getItem(LEGACY_CLEANED_FLAG);
  } catch {
    return null;
  }
}

function setFlag(): void {
  try {
    window.localStorage.setItem(LEGACY_CLEANED_FLAG, "1");
  } catch {
    // storage refused: the deletion is simply tried again next time
  }
}

/** Resolves true when the database is gone; an error or a block by another tab is false. */
function deleteDatabase(name: string): Promise<boolean> {
  return new Promise((resolve) => {
    try {
      const request = indexedDB.deleteDatabase(name);
      request.onsuccess = () => resolve(true);
      request.onerror = () => resolve(false);
      request.onblocked = () => resolve(false);
    } catch {
      resolve(false);
    }
  });
}

export async function removeLegacyDatabase(): Promise<void> {
  if (readFlag() === "1") return;
  const results = await Promise.all(LEGACY_DATABASES.map(deleteDatabase));
  if (results.every(Boolean)) setFlag();
}
