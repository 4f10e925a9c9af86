import { describe, expect, it, vi } from "vitest";
import { readColumnsFromLocal, readEnvironmentsFromLocal } from "./localReaders";
import { mirrorEnvironments } from "./mirrorRows";
import { onStoreFailure, type StoreFailure } from "./storeFailures";

describe("a store the browser refuses", () => {
  it("answers the empty values and reports every refusal", async () => {
    vi.spyOn(indexedDB, "open").mockImplementation(() => {
      throw new DOMException("IndexedDB is disabled", "SecurityError");
    });
    const failures: StoreFailure[] = [];
    onStoreFailure((failure) => failures.push(failure));

    expect(await readColumnsFromLocal(3)).toEqual([]);
    expect(await readEnvironmentsFromLocal(1)).toEqual([]);
    mirrorEnvironments([{ id: 1 }]);
    await vi.waitFor(() => expect(failures).toHaveLength(3), { timeout: 8_000 });

    expect(failures.map(({ kind, operation }) => `${kind} ${operation}`)).toEqual([
      "refused readColumnsFromLocal",
      "refused readEnvironmentsFromLocal",
      "refused mirrorEnvironments",
    ]);
  });
});
