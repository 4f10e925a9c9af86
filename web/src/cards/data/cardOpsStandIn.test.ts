// The requests the queue's card and environment-settings handlers send, answered by the
// stand-in service for real: each op reaches a route that takes its body as sent.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { beforeEach, describe, expect, it } from "vitest";
import { createCustomField } from "../fields/fieldApi";
import { signIn } from "../../test/session";
import { forwardApiToStandIn, standInForThisFile } from "../../test/standInProcess";
import { sendCardAction } from "./cardOps";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { ENVIRONMENT_SETTINGS_ENTITY, registerEnvironmentSettingsHandler } from "../../environments/environmentSettings";
import { handlerFor } from "../../offline/queue/entityRegistry";
import type { ActionPayload, PendingAction } from "../../offline/queue/types";

const CARDS_FIXTURE = join(import.meta.dirname, "../../../../tests/service/fixtures/cards.json");
const standIn = standInForThisFile();

// Ana owns Vendas (9: columns 91, 92; card 501 with link 801 and its subtask 503) and Obras (12: column 121).
const OBRAS = { id: 12, uuid: "7b8c9d0e-1f2a-4b3c-8d4e-5f6a7b8c9d0e", name: "Obras", enterprise_id: 3, members: [1] };
const OBRAS_COLUMN = { id: 121, uuid: "8c9d0e1f-2a3b-4c4d-9e5f-6a7b8c9d0e1f", name: "Lista", environment_id: 12, sort: 1 };

async function control(method: string, path: string, body?: unknown): Promise<unknown> {
  const init: RequestInit = { method };
  if (body !== undefined) Object.assign(init, { headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
  const answer = await fetch(`${standIn.apiUrl}/__standin${path}`, init);
  return answer.status === 204 ? null : answer.json();
}

function actionOf(entity: string, payload: ActionPayload): PendingAction {
  return { id: "a1", entity, entityId: "501", type: "update", payload, previousState: null, status: "sending", chainKey: `${entity}:501`, seq: 1, createdAt: 1 };
}

interface Answer {
  data: { id: number };
  card_pivot: unknown;
}

const sendCard = (payload: ActionPayload) => sendCardAction(actionOf("cards", payload)) as Promise<Answer>;

async function sendSetting(payload: ActionPayload): Promise<unknown> {
  const send = handlerFor(ENVIRONMENT_SETTINGS_ENTITY);
  if (!send) throw new Error("no environment-settings handler");
  return send(actionOf(ENVIRONMENT_SETTINGS_ENTITY, payload));
}

interface Field {
  id: number;
  option_selects: { id: number }[];
}

const newField = (type: string, name: string) =>
  createCustomField({ name, type, enterprise_id: 3, environment_id: 9, options: [{ content: "A", color: "#111" }, { content: "B", color: "#222" }] }) as Promise<Field>;

interface CardRecord {
  id: number;
  parent_card_id: number | null;
  notes_count?: number;
  card_pivots: unknown[];
  comments: { id: number }[];
  content_inputs: { input_card_id: number }[];
}

async function card(id: number): Promise<CardRecord> {
  const { cards } = (await control("GET", "/cards/records")) as { cards: CardRecord[] };
  const found = cards.find((held) => held.id === id);
  if (!found) throw new Error(`no card ${id} on the stand-in`);
  return found;
}

beforeEach(async () => {
  await clearOfflineStore();
  signIn({ token: "fixture-token-ana" });
  forwardApiToStandIn(standIn);
  const cards = JSON.parse(readFileSync(CARDS_FIXTURE, "utf8")) as { environments: unknown[]; columns: unknown[] };
  await control("POST", "/fixtures", { ...cards, environments: [...cards.environments, OBRAS], columns: [...cards.columns, OBRAS_COLUMN] });
  registerEnvironmentSettingsHandler();
});

describe("card ops", () => {
  it("writes custom-field values, people, votes and labels", async () => {
    const [text, people, poll, label] = [await newField("text", "Texto"), await newField("people", "Pessoas"), await newField("poll", "Enquete"), await newField("label", "Rótulos")];
    await sendCard({ op: "input-value", cardId: 501, inputCardId: text.id, content: "olá", contentId: 0 });
    await sendCard({ op: "people-assign", cardId: 501, inputCardId: people.id, userIds: [1] });
    await sendCard({ op: "poll-vote", cardId: 501, inputCardId: poll.id, optionSelectIds: poll.option_selects.slice(1).map((option) => option.id) });
    await sendCard({ op: "label-set", cardId: 501, inputCardId: label.id, optionSelectIds: label.option_selects.map((option) => option.id) });
    expect((await card(501)).content_inputs.map((value) => value.input_card_id)).toEqual([text.id, people.id, poll.id, label.id, label.id]);
    await sendCard({ op: "people-unassign", cardId: 501, inputCardId: people.id, userId: 1 });
    expect((await card(501)).content_inputs).toHaveLength(4);
  });

  it("creates, updates and deletes a note, and edits and deletes a comment", async () => {
    const note = await sendCard({ op: "note-create", cardId: 501, title: "Ata", description: "d", tag: null, status: 1, enterpriseId: 3, mentions: [] });
    await sendCard({ op: "note-update", cardId: 501, noteId: note.data.id, title: "Ata 2", description: "e", mentions: [], baseVersion: 1 });
    await expect(sendCard({ op: "note-update", cardId: 501, noteId: note.data.id, title: "Velha", description: "v", baseVersion: 1 })).rejects.toMatchObject({ name: "NoteVersionConflictError" });
    await sendCard({ op: "note-delete", cardId: 501, noteId: note.data.id });
    const comment = await sendCard({ op: "comment-create", cardId: 501, uuid: "cccccccc-0000-4000-8000-000000000007", message: "oi", userName: "Ana", mentions: [] });
    await sendCard({ op: "comment-update", cardId: 501, commentId: comment.data.id, message: "editado", deleteAttachmentIds: [], mentions: [{ id: 1 }] });
    const commentOf = async () => (await card(501)).comments.find((held) => held.id === comment.data.id);
    expect(await commentOf()).toMatchObject({ comment: "editado", mentions: [{ id: 1 }] });
    await sendCard({ op: "comment-delete", cardId: 501, commentId: comment.data.id });
    expect(await commentOf()).toBeUndefined();
    expect((await card(501)).notes_count).toBe(0);
  });

  it("moves cards, links them and orders them in a column", async () => {
    const link = await sendCard({ op: "pivot-create", cardId: 501, environmentId: 12, pipelineId: 121, defaultEnvironment: 0 });
    await sendCard({ op: "pivot-column-update", pivotId: 801, pipelineId: "92" });
    await sendCard({ op: "move", toPipelineId: 92, toPosition: 0, cardPivotId: 801, view: { sort_by: "sort", order: "asc", search: "", filters: {} } });
    expect((await card(501)).card_pivots).toEqual([expect.objectContaining({ id: 801, pipeline_id: 92 }), link.card_pivot]);
    await sendCard({ op: "subtask-move-environment", cardId: 503, pipelineId: 121, destinationEnvironmentId: 12, options: { copy_data: false, copy_files: true } });
    await sendCard({ op: "become-subtask", cardId: 503, parentCardId: 501, pipelineId: null });
    await sendCard({ op: "move-environment", cardId: 501, pipelineId: 121, destinationEnvironmentId: 12, options: { copy_data: true, copy_files: true } });
    expect(await card(503)).toMatchObject({ parent_card_id: 501 });
    expect((await card(501)).card_pivots).toEqual([expect.objectContaining({ environment_id: 12, pipeline_id: 121 })]);
    const bulk = await sendCard({ op: "bulk", acao: "moveEnvironment", payload: { card_ids: [501], destination_environment_id: 9, pipeline_id: 91, options: { copy_data: true, copy_files: true } } });
    expect(bulk).toMatchObject({ bulk_action_id: expect.any(Number), card_count: 1 });
  });
});

describe("environment-settings ops", () => {
  it("edits, hides and deletes a custom field and its options", async () => {
    const field = await newField("select", "Fase");
    const [first, second] = field.option_selects.map((option) => option.id);
    await sendSetting({ op: "custom-field-visibility", inputCardId: field.id, hide: 1, viewOption: "CARD" });
    await sendSetting({ op: "custom-field-update", id: field.id, name: "Etapa", type: "select", enterpriseId: 3 });
    await sendSetting({ op: "custom-field-option-update", id: first, content: "Um", color: "#000" });
    await sendSetting({ op: "custom-field-option-delete", id: second });
    const { environments } = (await control("GET", "/environments/records")) as { environments: { id: number; inputs?: unknown[] }[] };
    expect(environments.find((environment) => environment.id === 9)?.inputs).toEqual([
      expect.objectContaining({ name: "Etapa", hide: 1, view_option: "CARD", option_selects: [expect.objectContaining({ content: "Um", color: "#000" })] }),
    ]);
    await sendSetting({ op: "custom-field-delete", id: field.id });
    const after = (await control("GET", "/environments/records")) as { environments: { id: number; inputs?: unknown[] }[] };
    expect(after.environments.find((environment) => environment.id === 9)?.inputs).toEqual([]);
  });
});
