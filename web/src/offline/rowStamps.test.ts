import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { isTemporaryId, toServerId } from "./ids";
import { confirmRow, fromServerRow, mergeServerRow, newLocalRow, rowChanged, stripStamps, type LocalRow } from "./rowStamps";

const fieldName = fc.stringMatching(/^[a-z][a-z_]{0,8}$/).filter((name) => !["dirty", "deleted"].includes(name));

const serverRowArbitrary = fc
  .tuple(fc.integer({ min: 1, max: 1_000_000 }), fc.dictionary(fieldName, fc.jsonValue(), { maxKeys: 6 }))
  .map(([id, fields]) => ({ ...fields, id }));

const flag = fc.constantFrom<0 | 1>(0, 1);

const localRowArbitrary = fc
  .tuple(serverRowArbitrary, flag, flag, fc.integer({ min: 0, max: 2 ** 40 }))
  .map(([row, dirty, deleted, at]): LocalRow => ({ ...row, localId: `local-${row.id}`, serverId: row.id, dirty, deleted, syncedAt: at, updatedAt: at }));

describe("mergeServerRow", () => {
  it("never alters a row that holds a local change", () => {
    fc.assert(
      fc.property(localRowArbitrary, serverRowArbitrary, fc.nat(), (local, server, now) => {
        fc.pre(local.dirty === 1 || local.deleted === 1);
        expect(mergeServerRow(local, server, now)).toBeNull();
      }),
    );
  });

  it("lays the server row over a clean local row, keeping its localId, and then sees nothing changed", () => {
    fc.assert(
      fc.property(localRowArbitrary, serverRowArbitrary, fc.nat(), (local, server, now) => {
        fc.pre(local.dirty === 0 && local.deleted === 0);
        const merged = mergeServerRow(local, server, now);
        expect(merged).toMatchObject({ ...server, localId: local.localId, serverId: server.id, dirty: 0, deleted: 0, syncedAt: now, updatedAt: now });
        expect(rowChanged(merged ?? undefined, server)).toBe(false);
      }),
    );
  });

  it("stores a row it has not seen as confirmed", () => {
    const merged = mergeServerRow(undefined, { id: 7, title: "a" }, 50);
    expect(merged).toMatchObject({ id: 7, title: "a", serverId: 7, dirty: 0, deleted: 0, syncedAt: 50, updatedAt: 50 });
    expect(rowChanged(undefined, { id: 7 })).toBe(true);
  });
});

describe("rowChanged", () => {
  const local = fromServerRow({ id: 1, title: "a", meta: { color: "red", tags: [1, 2] } }, 10);
  it.each([
    ["same fields, nested objects compared by their JSON", { id: 1, title: "a", meta: { color: "red", tags: [1, 2] } }, false],
    ["fewer fields", { id: 1 }, false],
    ["a nested field differs", { id: 1, meta: { color: "blue", tags: [1, 2] } }, true],
    ["a new field", { id: 1, due_date: null }, true],
  ])("%s: %s", (_name, server, changed) => {
    expect(rowChanged(local, server)).toBe(changed);
  });
});

describe("row stamps", () => {
  it("marks new, confirmed and stripped rows", () => {
    const created = newLocalRow({ uuid: "u", title: "t" }, 5);
    expect(created).toMatchObject({ serverId: null, dirty: 1, deleted: 0, syncedAt: null, updatedAt: 5 });
    expect(created.localId).not.toBe(newLocalRow({}, 5).localId);

    const tombstone = { ...created, deleted: 1 as const };
    expect(confirmRow(tombstone, 42, 9)).toEqual({ ...tombstone, serverId: 42, syncedAt: 9, dirty: 0 });
    expect(stripStamps(confirmRow(created, 42, 9))).toEqual({ uuid: "u", title: "t" });
  });
});

describe("server ids", () => {
  it.each([
    [12, 12, false],
    ["12", 12, false],
    [0, null, true],
    [-5, null, true],
    [1712345678901.42, null, true],
    ["1712345678901.42", null, true],
    ["-3", null, true],
    ["temp-1712345678901-ab12cd", null, true],
    ["", null, true],
    ["2b1f0c7e-8d3a-4e5b-9f6c-7a8b9c0d1e2f", null, false],
    ["bulk", null, false],
  ])("%j: server id %j, temporary %s", (value, serverId, temporary) => {
    expect(toServerId(value)).toBe(serverId);
    expect(isTemporaryId(value)).toBe(temporary);
  });
});
