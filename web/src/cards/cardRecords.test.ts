import { describe, expect, it } from "vitest";
import { hierarchyLevel, isSameTag, normalizeCard, normalizeCardDetail, responsibleUserId } from "./cardRecords";
import { normalizePriority, priorityEntry } from "./cardPriority";
import { cardStatus, statusFields } from "./cardStatus";
import { fieldTypeLabel, hasValue, normalizeFieldType } from "./fields/fieldTypes";
import { boardClientKey, isUsableCardUuid, newBoardTemporaryId, newSubtaskTemporaryId } from "./cardIdentifiers";

const UUID = "2b6f1c1e-8d3a-4c5e-9f10-1a2b3c4d5e6f";

describe("priority", () => {
  it.each([
    ["alta", "Alta", "#ef4444"],
    ["ALTA", "Alta", "#ef4444"],
    ["Alta", "Alta", "#ef4444"],
    ["media", "Média", "#eab308"],
    [" urgente ", "Urgente", "#6366f1"],
    ["Baixa", "Baixa", "#22c55e"],
    ["Crítica", "Crítica", undefined],
    ["", null, undefined],
    [null, null, undefined],
  ])("%j reads as %j with colour %j", (given, value, colour) => {
    expect(normalizePriority(given)).toBe(value);
    expect(priorityEntry(given)?.colour).toBe(colour);
  });
});

describe("status", () => {
  it.each([
    [{ finished_at: "2025-01-02 10:00:00", started_at: "2025-01-01 10:00:00" }, "completed"],
    [{ date_conclusion: "2025-01-02 10:00:00" }, "completed"],
    [{ finished_at: null, started_at: "2025-01-01 10:00:00" }, "in_progress"],
    [{}, "pending"],
  ])("%j is %s", (card, status) => expect(cardStatus(card)).toBe(status));

  it("writes the pair of each change in local server form", () => {
    const now = new Date(2025, 2, 4, 5, 6, 7);
    expect(statusFields("finish", now)).toEqual({ finished_at: "2025-03-04 05:06:07", started_at: null });
    expect(statusFields("in_progress", now)).toEqual({ finished_at: null, started_at: "2025-03-04 05:06:07" });
    expect(statusFields("reopen", now)).toEqual({ finished_at: null, started_at: null });
  });
});

describe("custom-field types and emptiness", () => {
  it.each([
    ["datetime", "datetime-local", "Data e Hora"],
    ["site", "link", "Link"],
    ["Website", "link", "Link"],
    ["relatition", "relation", "Relação"],
    [" CURRENCY ", "currency", "Moeda"],
    ["texto", "texto", undefined],
    [undefined, "", undefined],
  ])("%j is %j (%j)", (type, normalized, label) => {
    expect(normalizeFieldType(type)).toBe(normalized);
    expect(fieldTypeLabel(type)).toBe(label);
  });

  it.each([null, undefined, "", "  ", "null", "NULL ", "undefined"])("%j is empty", (value) => expect(hasValue(value)).toBe(false));
  it.each(["0", "x", 0, false])("%j has a value", (value) => expect(hasValue(value)).toBe(true));
});

describe("records", () => {
  it("keeps unknown fields, settles the priority and copies annexes_count", () => {
    const card = normalizeCard({ id: 1, uuid: UUID, priority: "ALTA", annexes_count: 3, extra: { a: 1 } });
    expect(card).toEqual({ id: 1, uuid: UUID, priority: "Alta", annexes_count: 3, attachments_count: 3, extra: { a: 1 } });
    expect(normalizeCard({ id: 1, uuid: UUID, annexes_count: 3, attachments_count: 5 })?.attachments_count).toBe(5);
    expect(normalizeCardDetail({ history: {} })).toBeNull();
    expect(normalizeCardDetail({ card: { id: 2, uuid: UUID }, breadcrumb: [] })?.breadcrumb).toEqual([]);
  });

  it("reads responsibles, tag identity and the hierarchy level", () => {
    expect([{ user: { id: 4 }, user_id: 5, id: 6 }, { user_id: 5, id: 6 }, { id: 6 }].map(responsibleUserId)).toEqual([4, 5, 6]);
    expect(isSameTag({ label_card: { id: 1, name: "a" } }, { label_card: { id: 2, name: "a" } })).toBe(false);
    expect(isSameTag({ label_card: { name: " Urgent " } }, { label_card: { id: 2, name: "urgent" } })).toBe(true);
    const card = { id: 1, uuid: UUID, parent_card_id: 9 };
    expect(hierarchyLevel({ card, breadcrumb: [{ id: 1, type: "FOLDER" }] })).toBe(1);
    expect(hierarchyLevel({ card, breadcrumb: [{ id: 1 }, { id: 2, type: "card" }, { id: 3, type: "FOLDER" }] })).toBe(2);
    expect(hierarchyLevel({ card: { id: 1, uuid: UUID } })).toBe(0);
  });
});

describe("identifiers", () => {
  it.each([
    [UUID, true],
    [`  ${UUID}  `, true],
    [`temp-${UUID}`, false],
    ["TEMP-aaaaaaaa-aaaa-aaaa-aaaa-aaaaaaaaaaaa", false],
    ["abcdefghijabcdefghijabcdefghijabc", false],
    ["1-2", false],
    ["undefined", false],
    [null, false],
  ])("uuid %j is usable: %s", (uuid, usable) => expect(isUsableCardUuid(uuid)).toBe(usable));

  it("makes board ids that are finite non-integers and subtask ids with six base-36 characters", () => {
    const id = newBoardTemporaryId(1_700_000_000_000, () => 0);
    expect(Number.isInteger(id) || !Number.isFinite(id)).toBe(false);
    expect(boardClientKey(id)).toBe(`ck-${id}`);
    expect(newSubtaskTemporaryId(1_700_000_000_000, () => 0.5)).toBe("temp-1700000000000-iiiiii");
  });
});
