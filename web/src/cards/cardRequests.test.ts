import { HttpResponse } from "msw";
import { describe, expect, it, vi } from "vitest";
import { answerApi, type ApiCall } from "../test/apiAnswers";
import * as cards from "./cardApi";
import * as attachments from "./cardAttachmentsApi";
import * as fields from "./fields/fieldApi";
import * as people from "./cardPeopleApi";
import { bulkDeleteCards, runBulkAction } from "./bulk/bulkCardActions";
import { fetchCardCreators } from "./cardCreators";

const UUID = "2b6f1c1e-8d3a-4c5e-9f10-1a2b3c4d5e6f";
const START = { bulk_action_id: 5, card_count: 2 };

function recordCalls(answer: Record<string, unknown> | unknown[] = { data: START }): ApiCall[] {
  return answerApi({}, { otherwise: () => HttpResponse.json(answer) });
}

type Row = [string, () => Promise<unknown>, string, string, unknown];

// [name, call, method, path with query, JSON body (undefined: not checked)]
const ROWS: Row[] = [
  ["create with a parent given as digits", () => cards.createCard({ uuid: UUID, title: "T", parent_card_id: "12", due_start: "2025-01-02 10:00:00", checklist: true, extra: 1 }), "POST", "/card", {
    uuid: UUID, title: "T", user_id: null, parent_card_id: 12, checklist: 1, due_start: "2025-01-02 10:00:00", due_end: "2025-01-02 10:00:00", date: "2025-01-02", finished_at: null, extra: 1,
  }],
  ["create without dates", () => cards.createCard({ uuid: UUID, title: "T", user_id: 3 }), "POST", "/card", {
    uuid: UUID, title: "T", user_id: 3, parent_card_id: null, checklist: 0, due_start: null, due_end: null, date: null, finished_at: null,
  }],
  ["patch only the end date", () => cards.updateCard(7, { due_end: "2025-02-01 00:00:00" }), "PATCH", "/card/7", { due_end: "2025-02-01 00:00:00" }],
  ["patch a start date, an empty mention list and a null parent", () => cards.updateCard("7", { due_start: "2025-02-01", mentions: [], parent_card_id: null, cascade_subtasks: false }), "PATCH", "/card/7", { due_start: "2025-02-01", due_end: "2025-02-01", parent_card_id: null }],
  ["patch with mentions and cascade", () => cards.updateCard(7, { title: "x", mentions: [1], cascade_subtasks: true }), "PATCH", "/card/7", { title: "x", mentions: [1], cascade_subtasks: true }],
  ["subtask put sends the parent as text", () => cards.updateSubtaskCard(7, { sort: 2, parent_card_id: 12 }), "PUT", "/card/7", { sort: 2, parent_card_id: "12" }],
  ["content", () => cards.updateCardContent(7, "[]"), "PUT", "/card/content", { card_id: 7, content: "[]" }],
  ["delete", () => cards.deleteCard(7, false), "DELETE", "/card/7?destroy=false", null],
  ["detail", () => cards.fetchCardDetail(UUID, { include: ["history", "comments"], history_limit: 5, comments_limit: 20 }), "GET", `/card/${UUID}?include=history,comments&history_limit=5&comments_limit=20`, null],
  ["relation", () => cards.fetchCardWithRelation("7"), "GET", "/card/get-with-relatition/7", null],
  ["subtasks drop empty parameters and join lists", () => cards.fetchSubtasks(7, { step: "pending", search: "", tags: [1, 2], responsible: [], page: 2 }), "GET", "/card/7/subtask?step=pending&tags=1,2&page=2", null],
  ["checklist", () => cards.fetchChecklist(7, { page: 1 }), "GET", "/card/7/checklist?page=1&checklist=1", null],
  ["subtask dates", () => cards.updateSubtaskDates(7, { due_start: "2025-01-01", cascade_subtasks: true }), "PUT", "/card/7/subtask/update-dates", { start_date: null, end_date: null, date: null, due_start: "2025-01-01", due_end: "2025-01-01", cascade_subtasks: true }],
  ["finish", () => cards.finishCard(7, { finished_at: "x", started_at: null }), "PUT", "/card/finish", { card_id: 7, finished_at: "x", started_at: null }],
  ["finish all pending", () => cards.finishAllPending(7), "POST", "/card/7/finish-all-pending", null],
  ["priority", () => cards.setCardPriority(7, "Alta", 12), "PUT", "/card/priority", { card_id: 7, priority: "Alta", parent_card_id: 12 }],
  ["private card without role", () => cards.createPrivateCard({ title: "P", enterprise_id: 3 }), "POST", "/card/create-private-card", { title: "P", enterprise_id: 3 }],
  ["become subtask", () => cards.moveUnderCard(7, null, 12), "PUT", "/task/move-subtask/7", { pipeline_id: null, parent_card_id: 12 }],
  ["pivot column", () => cards.updatePivotColumn(4, 9), "PUT", "/cardpivot/update-pipeline-id/4", { pipeline_id: 9, sort_card: "0" }],
  ["relation cards defaults", () => cards.fetchRelationCards(9), "GET", "/relation-input/cards?environment_id=9&searchTerm=&page=1", null],
  ["comments without a page", () => attachments.fetchComments(7), "GET", "/cards/7/comments", null],
  ["comment update", () => attachments.updateComment(3, new FormData()), "POST", "/comments/3?_method=PUT", undefined],
  ["attachment reorder keeps ids above 0", () => attachments.reorderAttachments(UUID, [3, -1, 0.5, "4", 2]), "PUT", `/cards/${UUID}/annexes/reorder`, { annexes: [3, 2] }],
  ["attachment from storage", () => attachments.attachStoredFile(UUID, { path: "p", name: "n" }), "POST", `/cards/${UUID}/annexes`, { upload: { path: "p", name: "n" } }],
  ["rating field", () => fields.createCustomField({ name: "R", type: "rating", enterprise_id: 3, environment_id: 9, rating_scale: 10, poll_anonymous: true }), "POST", "/environment/input", { name: "R", type: "rating", enterprise_id: 3, sort: 0, options: [], hide: 0, environment_id: 9, relation_environment_id: null, rating_scale: 10 }],
  ["value write", () => fields.writeFieldValue({ content: "1", input_card_id: 2, card_id: 7 }), "PUT", "/inputs/add-content", { content: "1", input_card_id: 2, card_id: 7, currency_code: null, country_code: null }],
  ["people unassign", () => fields.unassignPerson(2, 7, 1), "DELETE", "/inputs/people/2/card/7/user/1", null],
  ["subtask column hide", () => fields.hideSubtaskColumn(9, 2), "DELETE", "/show-input-task/delete?input_card_id=2&environment_id=9", null],
  ["tag assignment", () => people.addCardTag(4, 7), "POST", "/label-card-active", { label_card_id: 4, card_id: 7, active: 1 }],
  ["responsible with a role", () => people.addResponsible(7, 1, 3, "view"), "POST", "/responsablecard", { user_id: 1, card_id: 7, enterprise_id: 3, role: "view" }],
  ["responsible role", () => people.setResponsibleRole(7, 1, "comment"), "PATCH", "/responsablecard/7/user/1", { role: "comment" }],
  ["bulk delete keeps server ids", () => bulkDeleteCards({ card_ids: [4, -3, 1700000000000.25, "6", 0], destroy: true }), "POST", "/card/bulk-delete", { card_ids: [4, 6], destroy: true }],
  ["bulk priority passes its body", () => runBulkAction("setPriority", { card_ids: [-1], priority: "Alta" }), "PUT", "/card/bulk-priority", { card_ids: [-1], priority: "Alta" }],
  ["bulk labels", () => runBulkAction("mergeLabels", { card_ids: [1] }), "POST", "/card/bulk-labels", { card_ids: [1] }],
];

describe("card requests", () => {
  it.each(ROWS)("%s", async (_name, call, method, path, body) => {
    const calls = recordCalls();
    await call();
    expect(calls).toHaveLength(1);
    const [sent] = calls;
    expect(`${sent?.method} ${sent?.path}${sent?.search}`).toBe(`${method} ${path}`);
    if (body !== undefined) expect(sent?.body).toEqual(body);
  });

  it.each<[string, () => Promise<unknown>, string]>([
    ["a missing update id", () => cards.updateCard(undefined, { title: "x" }), "[updatedCardData] id de card inválido: undefined"],
    ["a zero update id", () => cards.updateCard(0, { title: "x" }), "[updatedCardData] id de card inválido: 0"],
    ["a temporary update id", () => cards.updateCard(1700000000000.5, { title: "x" }), "[updatedCardData] id de card inválido: 1700000000000.5"],
    ["a temp- update id", () => cards.updateCard("temp-1-abcdef", { title: "x" }), "[updatedCardData] id de card inválido: temp-1-abcdef"],
    ["an empty relation id", () => cards.fetchCardWithRelation(""), "[getWithRelation] called without a valid card_id"],
    ["a null relation id", () => cards.fetchCardWithRelation("null"), "[getWithRelation] called without a valid card_id"],
    ["a negative parent on create", () => cards.createCard({ title: "T", parent_card_id: -1700000000000 }), "parent_card_id is not a server card id: -1700000000000"],
    ["a temp- parent on update", () => cards.updateCard(7, { parent_card_id: "temp-1-abcdef" }), 'parent_card_id is not a server card id: "temp-1-abcdef"'],
    ["a fractional parent on the subtask put", () => cards.updateSubtaskCard(7, { parent_card_id: 12.5 }), "parent_card_id is not a server card id: 12.5"],
  ])("refuses %s before sending", async (_name, call, message) => {
    const calls = recordCalls();
    await expect(call()).rejects.toThrow(message);
    expect(calls).toHaveLength(0);
  });

  it("skips a bulk delete of temporary cards only", async () => {
    const calls = recordCalls();
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    await expect(bulkDeleteCards({ card_ids: [-1, 0.5, "temp-1-abc"] })).resolves.toEqual({ card_count: 0, bulk_action_id: -1 });
    expect(warn).toHaveBeenCalledWith("[bulkDeleteCards] Skipping — no valid card_ids after filtering temp IDs");
    expect(calls).toHaveLength(0);
  });

  it("unwraps the bulk start record, the created card and the history list", async () => {
    recordCalls({ data: START });
    await expect(runBulkAction("setStatus", {})).resolves.toEqual(START);
    recordCalls({ card: { id: 1 } });
    await expect(cards.createCard({ title: "T" })).resolves.toEqual({ id: 1 });
    recordCalls({ history: [{ id: 1 }] });
    await expect(cards.fetchCardHistory(UUID)).resolves.toEqual([{ id: 1 }]);
  });

  it("fails an upload answer without a file", async () => {
    recordCalls({ path: "x" });
    await expect(fields.uploadFieldFile(new File(["a"], "a.txt"))).rejects.toThrow("Upload failed");
    recordCalls({ file: { path: "p", name: "a.txt", extension: "txt" } });
    await expect(fields.uploadFieldFile(new File(["a"], "a.txt"))).resolves.toEqual({ path: "p", name: "a.txt", extension: "txt" });
  });

  it.each<[Record<string, unknown> | unknown[], unknown]>([
    [[{ id: 1 }], [{ id: 1 }]],
    [{ data: { nope: 1 }, users: [{ id: 2 }] }, [{ id: 2 }]],
    [{ card_creators: [] }, []],
  ])("reads card creators from %j", async (answer, users) => {
    const calls = recordCalls(answer);
    await expect(fetchCardCreators("environment", 9)).resolves.toEqual(users);
    expect(calls[0]?.path).toBe("/environment/9/card-creators");
  });

  it("fails an unexpected creators answer with its first 200 characters", async () => {
    const answer = { message: "x".repeat(300) };
    recordCalls(answer);
    const text = JSON.stringify(answer).slice(0, 200);
    await expect(fetchCardCreators("enterprise", 3)).rejects.toThrow(`[cardCreators] unexpected response shape: ${text}`);
  });
});
