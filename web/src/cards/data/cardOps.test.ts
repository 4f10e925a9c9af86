import { HttpResponse } from "msw";
import { beforeEach, describe, expect, it } from "vitest";
import { answerApi, type ApiCall } from "../../test/apiAnswers";
import { sendCardAction } from "./cardOps";
import { sendColumnAction } from "../../environments/columns/columnOps";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { offlineDb } from "../../offline/offlineDb";
import { fromServerRow, newLocalRow } from "../../offline/rowStamps";
import type { ActionPayload, PendingAction } from "../../offline/queue/types";

const CARD_UUID = "2b6f1c1e-8d3a-4c5e-9f10-1a2b3c4d5e6f";
const NEW_CARD_UUID = "3c7a2d2f-9e4b-4d6f-8a21-2b3c4d5e6f70";
const ENVIRONMENT_UUID = "4d8b3e3a-0f5c-4e7a-9b32-3c4d5e6f7081";
const COLUMN_UUID = "5e9c4f4b-1a6d-4f8b-8c43-4d5e6f708192";

function actionOf(entity: string, payload: ActionPayload): PendingAction {
  return { id: "a1", entity, entityId: "7", type: "update", payload, previousState: null, status: "sending", chainKey: `${entity}:7`, seq: 1, createdAt: 1 };
}

interface Seen {
  method: string;
  path: string;
  body: unknown;
  headers: Headers;
}

/** Records every request with its JSON body, or its form fields as [name, value] pairs. */
function recordRequests(): Seen[] {
  const seen: Seen[] = [];
  answerApi({}, {
    otherwise: async (call: ApiCall) => {
      const type = call.headers.get("content-type") ?? "";
      const body = type.startsWith("multipart/form-data") ? [...(await call.request.formData()).entries()] : call.body;
      seen.push({ method: call.method, path: call.path + call.search, body, headers: call.headers });
      return HttpResponse.json({ ok: true });
    },
  });
  return seen;
}

beforeEach(async () => {
  await clearOfflineStore();
  // a card and an environment created on this device, already confirmed; a card still being created
  await offlineDb.cards.bulkPut([fromServerRow({ id: 7, uuid: CARD_UUID, title: "T" }), newLocalRow({ uuid: NEW_CARD_UUID, title: "N" })]);
  await offlineDb.environments.put(fromServerRow({ id: 9, uuid: ENVIRONMENT_UUID, name: "E" }));
});

type Row = [string, ActionPayload, string, string, unknown];

// [name, payload, method, path with query, body (JSON, or form pairs)]
const CARD_ROWS: Row[] = [
  ["create with defaults", { op: "create", uuid: NEW_CARD_UUID, title: "N", pipelineId: COLUMN_UUID, environmentId: ENVIRONMENT_UUID }, "POST", "/card", {
    uuid: NEW_CARD_UUID, title: "N", description: null, user_id: null, pipeline_id: COLUMN_UUID, environment_id: 9, parent_card_id: null, checklist: 0, due_start: null, due_end: null, date: null, finished_at: null,
  }],
  ["create under a parent, with dates and refresh fields", { op: "create", uuid: NEW_CARD_UUID, title: "N", description: "d", pipelineId: 91, environmentId: 9, parentCardId: CARD_UUID, checklist: true, top: true, responsables: [1], dueDate: "2025-01-02 10:00:00", refreshParams: { view: "kanban" } }, "POST", "/card", {
    view: "kanban", uuid: NEW_CARD_UUID, title: "N", description: "d", user_id: null, pipeline_id: 91, environment_id: 9, parent_card_id: 7, checklist: 1, top: true, responsables: [1], due_start: "2025-01-02 10:00:00", due_end: "2025-01-02 10:00:00", date: "2025-01-02", finished_at: null,
  }],
  ["update: the defined fields, the end from the start, cascade", { op: "update", cardId: CARD_UUID, title: "x", userId: 3, pipelineId: 92, dateConclusion: null, dueDate: "2025-02-01", mentions: [], cascadeSubtasks: true, phone: undefined }, "PATCH", "/card/7", {
    title: "x", user_id: 3, pipeline_id: 92, finished_at: null, due_start: "2025-02-01", due_end: "2025-02-01", cascade_subtasks: true,
  }],
  ["delete", { op: "delete", cardId: 7, destroy: true }, "DELETE", "/card/7?destroy=true", null],
  ["responsable-add", { op: "responsable-add", cardId: 7, userId: 1, enterpriseId: 3, role: "view" }, "POST", "/responsablecard", { user_id: 1, card_id: 7, enterprise_id: 3, role: "view" }],
  ["responsable-remove", { op: "responsable-remove", cardId: 7, userId: 1 }, "DELETE", "/responsablecard/7/user/1", null],
  ["label-add with a uuid", { op: "label-add", cardId: CARD_UUID, labelCardId: 4 }, "POST", "/label-card-active", { label_card_id: 4, card_id: 7, active: 1 }],
  ["label-remove", { op: "label-remove", cardId: 7, labelCardId: 4, associationId: 12 }, "DELETE", "/label-card-active/12", null],
  ["status", { op: "status", cardId: 7, dateConclusion: "2025-01-01", progress: 50 }, "PUT", "/card/finish", { card_id: 7, finished_at: "2025-01-01", started_at: "50" }],
  ["status reopened", { op: "status", cardId: 7 }, "PUT", "/card/finish", { card_id: 7, finished_at: null, started_at: null }],
  ["priority", { op: "priority", cardId: 7, priority: "Alta" }, "PUT", "/card/priority", { card_id: 7, priority: "Alta", parent_card_id: null }],
  ["editor-content", { op: "editor-content", cardId: 7, content: "[]", mentions: [2] }, "PUT", "/card/content", { card_id: 7, content: "[]", mentions: [2] }],
  ["due-date", { op: "due-date", cardId: 7, dueDate: "2025-01-01", cascadeSubtasks: true }, "PUT", "/card/7/subtask/update-dates", {
    start_date: null, end_date: null, date: null, due_start: "2025-01-01", due_end: "2025-01-01", cascade_subtasks: true,
  }],
  ["input-value", { op: "input-value", cardId: 7, inputCardId: 2, content: "1", optionSelectId: 5, contentId: 6 }, "PUT", "/inputs/add-content", {
    content: "1", option_select_id: 5, input_card_id: 2, card_id: 7, content_id: 6, currency_code: null, country_code: null,
  }],
  ["people-assign", { op: "people-assign", cardId: 7, inputCardId: 2, userIds: [1, 3] }, "POST", "/inputs/people/2/assign", { card_id: 7, user_ids: [1, 3] }],
  ["people-unassign", { op: "people-unassign", cardId: 7, inputCardId: 2, userId: 1 }, "DELETE", "/inputs/people/2/card/7/user/1", null],
  ["poll-vote", { op: "poll-vote", cardId: 7, inputCardId: 2, optionSelectIds: [5] }, "PUT", "/inputs/poll/2/vote", { card_id: 7, option_select_ids: [5] }],
  ["label-set", { op: "label-set", cardId: 7, inputCardId: 2, optionSelectIds: [5] }, "PUT", "/inputs/label/2/set", { card_id: 7, option_select_ids: [5] }],
  ["note-create", { op: "note-create", cardId: 7, title: "N", description: "d", tag: "t", status: 1, enterpriseId: 3, folderNoteId: 8, mentions: [] }, "POST", "/note/card", {
    title: "N", description: "d", tag: "t", enterprise_id: 3, status: 1, card_id: 7, folder_note_id: 8,
  }],
  ["note-update", { op: "note-update", cardId: 7, noteId: 4, title: "N", description: "d", mentions: [2], baseVersion: 3 }, "POST", "/note/4/update/card", {
    title: "N", description: "d", card_id: 7, mentions: [2], base_version: 3,
  }],
  ["note-delete", { op: "note-delete", cardId: 7, noteId: 4 }, "DELETE", "/note/4", null],
  ["move-environment", { op: "move-environment", cardId: CARD_UUID, pipelineId: 92, destinationEnvironmentId: 10, options: { copy_data: true } }, "PUT", "/card/move-environment", {
    card_id: 7, pipeline_id: 92, destination_environment_id: 10, options: { copy_data: true },
  }],
  ["subtask-move-environment", { op: "subtask-move-environment", cardId: 7, pipelineId: 92, destinationEnvironmentId: 10 }, "PUT", "/subtask/move-environment", {
    card_id: 7, pipeline_id: 92, destination_environment_id: 10,
  }],
  ["become-subtask", { op: "become-subtask", cardId: CARD_UUID, parentCardId: 12, pipelineId: 92 }, "PUT", "/task/move-subtask/7", { pipeline_id: 92, parent_card_id: 12 }],
  ["pivot-column-update", { op: "pivot-column-update", pivotId: 4, pipelineId: "92" }, "PUT", "/cardpivot/update-pipeline-id/4", { pipeline_id: 92, sort_card: "0" }],
  ["pivot-create", { op: "pivot-create", cardId: 7, environmentId: 10, pipelineId: 101, defaultEnvironment: 0 }, "POST", "/card/addcardpivot", {
    card_id: 7, environment_id: 10, pipeline_id: 101, sort_card: 0, default_environment: 0,
  }],
  ["subtask-update: the parent as text", { op: "subtask-update", cardId: 7, title: "s", sort: 2, parentCardId: 12 }, "PUT", "/card/7", { title: "s", sort: 2, parent_card_id: "12" }],
  ["comment-create", { op: "comment-create", cardId: 7, uuid: "c-1", message: "oi", userName: "Ana", mentions: [{ id: 2 }] }, "POST", "/cards/7/comments", [
    ["comment", "oi"], ["name_user", "Ana"], ["mentions[]", '{"id":2}'], ["uuid", "c-1"],
  ]],
  ["comment-update", { op: "comment-update", cardId: 7, commentId: 3, message: "oi", deleteAttachmentIds: [5, 6], mentions: [] }, "POST", "/comments/3?_method=PUT", [
    ["comment", "oi"], ["delete_attachments[]", "5"], ["delete_attachments[]", "6"],
  ]],
  ["comment-delete", { op: "comment-delete", cardId: 7, commentId: 3 }, "DELETE", "/comments/3", null],
  ["move with the view's fields", { op: "move", toPipelineId: 92, toPosition: 0, cardPivotId: 801, view: { view: "kanban" } }, "PUT", "/card/order", {
    view: "kanban", pipeline_id: 92, to_position: 0, card_pivots_id: 801,
  }],
];

const BULK_ROWS: Row[] = [
  ["delete keeps the positive ids", { op: "bulk", acao: "delete", payload: { card_ids: [4, -3, 0, 1700000000000.25, "6"] } }, "POST", "/card/bulk-delete", { card_ids: [4, 6] }],
  ...(
    [
      ["moveEnvironment", "PUT", "/card/bulk-move-environment"],
      ["moveSubtask", "PUT", "/card/bulk-move-subtask"],
      ["setPriority", "PUT", "/card/bulk-priority"],
      ["setDueDate", "PUT", "/card/bulk-due-date"],
      ["mergeResponsables", "POST", "/card/bulk-responsables"],
      ["mergeLabels", "POST", "/card/bulk-labels"],
      ["setStatus", "PUT", "/card/bulk-finish"],
    ] as const
  ).map(([acao, method, path]): Row => [acao, { op: "bulk", acao, payload: { card_ids: [1] } }, method, path, { card_ids: [1] }]),
];

const COLUMN_ROWS: Row[] = [
  ["create", { op: "create", uuid: COLUMN_UUID, name: "C", enterpriseId: 3, environmentId: ENVIRONMENT_UUID, color: "#fff", hide: 0, photo: null }, "POST", "/pipeline", {
    uuid: COLUMN_UUID, name: "C", enterprise_id: 3, environment_id: 9, color: "#fff", hide: 0, photo: null,
  }],
  ["update", { op: "update", pipelineId: 91, name: "C", sort: 2, enterpriseId: 3, environmentId: 9, color: "#fff", photo: "p" }, "PUT", "/pipeline/91", {
    name: "C", sort: 2, enterprise_id: 3, environment_id: 9, color: "#fff", photo: "p",
  }],
  ["reorder", { op: "reorder", pipelineId: 91, sort: 4, enterpriseId: 3, environmentId: 9 }, "POST", "/pipeline/order/91", { sort: 4, enterprise_id: 3, environment_id: 9 }],
  ["hide", { op: "hide", pipelineId: 91, hide: 1 }, "PUT", "/pipeline/hide/91", { hide: 1 }],
  ["delete", { op: "delete", pipelineId: COLUMN_UUID }, "DELETE", `/pipeline/${COLUMN_UUID}`, null],
];

describe("the request of every op", () => {
  const rows: [string, ...Row][] = [
    ...CARD_ROWS.map((row): [string, ...Row] => ["cards", ...row]),
    ...BULK_ROWS.map(([name, ...rest]): [string, ...Row] => ["cards", `bulk ${name}`, ...rest]),
    ...COLUMN_ROWS.map((row): [string, ...Row] => ["pipelines", ...row]),
  ];
  it.each(rows)("%s %s", async (entity, _name, payload, method, path, body) => {
    const seen = recordRequests();
    await (entity === "cards" ? sendCardAction : sendColumnAction)(actionOf(entity, payload));
    expect(seen.map(({ method: sent, path: to }) => `${sent} ${to}`)).toEqual([`${method} ${path}`]);
    expect(seen[0]?.body).toEqual(body);
  });

  it("sends a comment's environment as a header", async () => {
    const seen = recordRequests();
    await sendCardAction(actionOf("cards", { op: "comment-create", cardId: 7, uuid: "c-1", message: "oi", environmentUuid: ENVIRONMENT_UUID }));
    expect(seen[0]?.headers.get("x-environment-id")).toBe(ENVIRONMENT_UUID);
  });
});

describe("answers that mean the thing is gone already", () => {
  it.each([
    ["cards", { op: "delete", cardId: 7 }, 404],
    ["cards", { op: "label-remove", cardId: 7, associationId: 12 }, 404],
    ["cards", { op: "note-delete", cardId: 7, noteId: 4 }, 404],
    ["cards", { op: "comment-delete", cardId: 7, commentId: 3 }, 404],
    ["cards", { op: "comment-delete", cardId: 7, commentId: 3 }, 400],
    ["pipelines", { op: "delete", pipelineId: 91 }, 404],
  ])("%s %o answered %i succeeds with nothing", async (entity, payload, status) => {
    answerApi({}, { otherwise: () => HttpResponse.json({ message: "" }, { status }) });
    const send = entity === "cards" ? sendCardAction : sendColumnAction;
    await expect(send(actionOf(entity, payload as ActionPayload))).resolves.toBeUndefined();
  });

  it("fails a card update answered 404", async () => {
    answerApi({}, { otherwise: () => HttpResponse.json({ message: "" }, { status: 404 }) });
    await expect(sendCardAction(actionOf("cards", { op: "update", cardId: 7, title: "x" }))).rejects.toMatchObject({ response: { status: 404 } });
  });
});

describe("input refused before any request", () => {
  it.each([
    ["an unknown card op", "cards", { op: "teleport", cardId: 7 }, "Operação de card desconhecida: teleport"],
    ["an unknown bulk action", "cards", { op: "bulk", acao: "explode", payload: {} }, "Ação em massa desconhecida: explode"],
    ["an unknown column op", "pipelines", { op: "paint", pipelineId: 91 }, "Operação de coluna desconhecida: paint"],
    ["a card uuid without a server id", "cards", { op: "label-add", cardId: NEW_CARD_UUID, labelCardId: 4 }, `Card ${NEW_CARD_UUID} ainda não tem id do servidor, e esta rota não aceita uuid.`],
    ["an environment uuid without a server id", "pipelines", { op: "create", uuid: COLUMN_UUID, name: "C", environmentId: COLUMN_UUID }, `Ambiente ${COLUMN_UUID} ainda não tem id do servidor.`],
    ["a temporary parent", "cards", { op: "subtask-update", cardId: 7, parentCardId: -3 }, "parent_card_id is not a server card id: -3"],
  ])("%s", async (_name, entity, payload, message) => {
    const seen = recordRequests();
    const send = entity === "cards" ? sendCardAction : sendColumnAction;
    await expect(send(actionOf(entity, payload as ActionPayload))).rejects.toThrow(message);
    expect(seen).toEqual([]);
  });
});
