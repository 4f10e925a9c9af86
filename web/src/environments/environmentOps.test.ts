import { HttpResponse } from "msw";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { answerApi, type ApiCall } from "../test/apiAnswers";
import { clearOfflineStore } from "../offline/clearOfflineStore";
import { createColumnViaQueue } from "./columns/columnOps";
import { awaitEnvironmentCreate, createEnvironmentViaQueue, ENVIRONMENT_TRASHED, sendEnvironmentAction } from "./environmentOps";
import {
  deleteCustomFieldOptionViaQueue,
  deleteCustomFieldViaQueue,
  deleteEnvironmentViaQueue,
  deleteOtherMembersAccessViaQueue,
  disableViewViaQueue,
  enableViewViaQueue,
  setCustomFieldVisibilityViaQueue,
  setEnvironmentColorIconViaQueue,
  setFieldVisibilityViaQueue,
  updateCustomFieldOptionViaQueue,
  updateCustomFieldViaQueue,
  updateEnvironmentPermissionViaQueue,
  updateEnvironmentViaQueue,
  VIEW_DISABLED_BEFORE_ENABLE,
} from "./settings/environmentSettingsOps";
import { readEnvironmentsFromLocal } from "../offline/localReaders";
import { offlineDb } from "../offline/offlineDb";
import { listAllActions } from "../offline/queue/actionStore";
import { runQueue } from "../offline/queue/runQueue";
import type { PendingAction } from "../offline/queue/types";

const ENV_UUID = "7c1d2e3f-4a5b-4c6d-8e7f-8091a2b3c4d5";
const NEW_ENVIRONMENT = { uuid: ENV_UUID, name: "Vendas", userId: 4, enterpriseId: 2, permission: "public" as const, photo: "", folderId: null, lead: true, color: "#3b82f6" };
const SERVER_ENVIRONMENT = { id: 31, uuid: ENV_UUID, name: "Vendas", enterprise_id: 2 };

const ok = (body: Record<string, unknown> = {}) => () => HttpResponse.json(body);
const sent = (calls: ApiCall[]) => calls.map((call) => [`${call.method} ${call.path}`, call.body]);
const offline = () => vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
let online = true;
/** The answer while online; a network failure while offline. */
const whenOnline = (answer: (call: ApiCall) => Response) => (call: ApiCall) => (online ? answer(call) : HttpResponse.error());

beforeEach(async () => {
  await clearOfflineStore();
});

afterEach(async () => {
  online = true;
  vi.restoreAllMocks();
  await runQueue();
});

describe("settings ops", () => {
  it.each([
    [() => setFieldVisibilityViaQueue(ENV_UUID, "phone", "CARD", "edit"), `${ENV_UUID}:phone`, `PUT /environment/${ENV_UUID}/field-visibility`, { field: "phone", view_option: "CARD", level: "edit" }],
    [() => setCustomFieldVisibilityViaQueue(5, 1, "NONE"), "field:5", "POST /inputs/hidden-input/5", { hide: 1, view_option: "NONE" }],
    [() => updateCustomFieldViaQueue(5, "Valor", "text", 2), "field:5", "PUT /environment/input/5", { name: "Valor", type: "text", enterprise_id: 2, relation_environment_id: "" }],
    [() => updateCustomFieldOptionViaQueue(8, "Alto", "#f00"), "option:8", "PUT /option-select/8", { content: "Alto", color: "#f00" }],
    [() => deleteCustomFieldViaQueue(5), "field:5", "DELETE /environment/input/5", null],
    [() => deleteCustomFieldOptionViaQueue(8), "option:8", "DELETE /option-select/8", null],
    [() => enableViewViaQueue(1, 4, 31), "view:31:1", "POST /view-pipeline-user", { all_view_id: 1, user_id: 4, environment_id: 31 }],
    [() => updateEnvironmentPermissionViaQueue("private", 31, 1), "permission:31", "POST /environment/update-permission", { permission: "private", environment_id: 31, only_member: 1 }],
    [() => deleteOtherMembersAccessViaQueue(31), "members:31", "POST /permission-environment/delete-others", { environment_id: 31 }],
    [
      () => updateEnvironmentViaQueue({ environmentId: 31, enterpriseId: "2", name: "N", photo: "", lead: true, color: "#000", folderId: 6 }),
      "environment:31",
      "PUT /environment/31",
      { enterprise_id: 2, name: "N", photo: "", lead: true, color: "#000", folder_id: 6 },
    ],
    [() => setEnvironmentColorIconViaQueue(31, null, "🚀"), "environment:31", "PUT /environment/color/emoji", { color: null, photo: "🚀", id: 31 }],
    [() => deleteEnvironmentViaQueue(31, { migrate_shared_cards: true }), "environment:31", "DELETE /environment/31", { migrate_shared_cards: true }],
  ])("op %# sends its request on its chain", async (enqueue, entityId, request, body) => {
    const calls = answerApi({ [request]: ok() });
    await enqueue();
    expect(sent(calls)).toEqual([[request, body]]);
    expect((await listAllActions()).map((action) => [action.entity, action.entityId])).toEqual([["environment-settings", entityId]]);
  });

  it("disables a view row by row, all at once", async () => {
    const calls = answerApi({ "DELETE /view-pipeline-user/3": ok(), "DELETE /view-pipeline-user/4": ok() });
    await disableViewViaQueue([3, 4], 31, 1);
    expect(calls.map((call) => call.path).sort()).toEqual(["/view-pipeline-user/3", "/view-pipeline-user/4"]);
  });

  it("throws for unknown ops", async () => {
    const action = { payload: { op: "rename" } } as unknown as PendingAction;
    await expect(sendEnvironmentAction(action)).rejects.toThrow("Operação de ambiente desconhecida: rename");
  });

  it("sends two changes of one field's visibility in order, never merged", async () => {
    const calls = answerApi({ [`PUT /environment/${ENV_UUID}/field-visibility`]: ok() });
    offline();
    const first = setFieldVisibilityViaQueue(ENV_UUID, "phone", "CARD");
    const second = setFieldVisibilityViaQueue(ENV_UUID, "phone", "NONE");
    await Promise.all([first, second]);
    vi.restoreAllMocks();
    await runQueue();
    expect(calls.map((call) => (call.body as { view_option: string }).view_option)).toEqual(["CARD", "NONE"]);
  });

  it("deleting an environment the server no longer has succeeds", async () => {
    answerApi({ "DELETE /environment/31": () => HttpResponse.json({ message: "gone" }, { status: 404 }) });
    await expect(deleteEnvironmentViaQueue(31)).resolves.toBeUndefined();
    expect((await listAllActions())[0]?.status).toBe("done");
  });

  it("a view disabled before its enable left cancels the enable and its chain, and stores no disable", async () => {
    const calls = answerApi({ "POST /view-pipeline-user": whenOnline(ok()) });
    online = false;
    offline();
    // postponed offline, the enable's caller is answered "queued"
    await expect(enableViewViaQueue(1, 4, 31)).resolves.toBeUndefined();
    await expect(disableViewViaQueue([], 31, 1)).resolves.toBeUndefined();
    expect((await listAllActions()).map((action) => [action.payload.op, action.status, action.error])).toEqual([["view-enable", "canceled", VIEW_DISABLED_BEFORE_ENABLE]]);
    expect(new Set(calls.map((call) => call.path))).toEqual(new Set(["/view-pipeline-user"]));
  });
});

describe("environment create", () => {
  it("sends the create with the payload's fields and confirms the provisional row", async () => {
    const calls = answerApi({ "POST /environment": ok({ environment: SERVER_ENVIRONMENT, seq: 5 }) });
    const action = await createEnvironmentViaQueue({ ...NEW_ENVIRONMENT, oldEnvironmentId: 9 });
    expect(action).toMatchObject({ entity: "environments", entityId: ENV_UUID, type: "create", payload: { op: "create", uuid: ENV_UUID } });
    await expect(awaitEnvironmentCreate(action)).resolves.toEqual({ environment: SERVER_ENVIRONMENT, seq: 5 });
    expect(sent(calls)).toEqual([
      [
        "POST /environment",
        { uuid: ENV_UUID, name: "Vendas", user_id: 4, enterprise_id: 2, permission: "public", photo: "", folder_id: null, lead: true, color: "#3b82f6", old_environment_id: 9 },
      ],
    ]);
    expect(await offlineDb.environments.toArray()).toEqual([expect.objectContaining({ id: 31, serverId: 31, dirty: 0, uuid: ENV_UUID })]);
  });

  const conflict = (body: Record<string, unknown>) => () => HttpResponse.json(body, { status: 409 });
  it.each([
    ["adopts a repeat through its environment", conflict({ environment: { id: "31", uuid: ENV_UUID, name: "Vendas", enterprise_id: "2" } }), "done", 31],
    ["adopts one sent under data", conflict({ data: { environment: SERVER_ENVIRONMENT } }), "done", 31],
    ["refuses a trashed one", conflict({ data: { environment: { ...SERVER_ENVIRONMENT, deleted_at: "2026-01-01" } } }), ENVIRONMENT_TRASHED, null],
    ["fails with the status text without the environment", conflict({}), "Alguém alterou isso ao mesmo tempo.", null],
  ])("409: %s", async (_case, answer, outcome, serverId) => {
    answerApi({ "POST /environment": answer });
    const settled = awaitEnvironmentCreate(await createEnvironmentViaQueue(NEW_ENVIRONMENT));
    if (outcome === "done") await expect(settled).resolves.toMatchObject({ needsRefetch: true, environment: { uuid: ENV_UUID } });
    else await expect(settled).rejects.toThrow();
    const [action] = await listAllActions();
    expect(outcome === "done" ? action?.status : action?.error).toBe(outcome === ENVIRONMENT_TRASHED ? "Não foi possível concluir a ação." : outcome);
    const rows = await offlineDb.environments.toArray();
    expect(rows.map((row) => row.serverId)).toEqual(serverId === null ? [] : [serverId]);
  });

  it("offline: listed with its creator as owner; its columns and view wait for it", async () => {
    const calls = answerApi({
      "POST /environment": whenOnline(ok({ environment: SERVER_ENVIRONMENT })),
      "POST /pipeline": (call) => HttpResponse.json({ pipeline: { id: 90, ...(call.body as object) } }),
      "POST /view-pipeline-user": ok(),
    });
    online = false;
    offline();
    const action = await createEnvironmentViaQueue(NEW_ENVIRONMENT);
    void createColumnViaQueue("Pendentes", 2, ENV_UUID, "#3b82f6");
    void enableViewViaQueue(1, 4, ENV_UUID);
    await vi.waitFor(async () => expect(await listAllActions()).toHaveLength(3), { timeout: 10_000 });
    expect(await readEnvironmentsFromLocal(2)).toEqual([
      expect.objectContaining({ uuid: ENV_UUID, name: "Vendas", user_permission: expect.objectContaining({ user_id: 4, role_environment: "owner" }) }),
    ]);
    const open = await listAllActions();
    expect(open.filter((queued) => queued.dependsOn === action.id).map((queued) => queued.entity).sort()).toEqual(["environment-settings", "pipelines"]);
    expect(new Set(calls.map((call) => call.path))).toEqual(new Set(["/environment"]));
    online = true;
    vi.restoreAllMocks();
    await runQueue();
    await runQueue();
    expect(calls.map((call) => call.path).filter((path) => path !== "/environment").sort()).toEqual(["/pipeline", "/view-pipeline-user"]);
    expect(calls.filter((call) => call.path !== "/environment").map((call) => call.body)).toEqual([
      expect.objectContaining({ environment_id: 31 }),
      expect.objectContaining({ environment_id: 31 }),
    ]);
  });
});
