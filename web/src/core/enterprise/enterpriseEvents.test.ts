import { QueryClient } from "@tanstack/react-query";
import { HttpResponse } from "msw";
import { describe, expect, it, vi } from "vitest";
import { toast } from "../../kit/toast";
import { enterpriseEventHandlers, type EnterpriseEventDeps } from "./enterpriseEvents";
import { readServerLastEnterprise } from "./fallbackEnterprise";
import { navigateToEnterpriseWhenReady } from "./navigateToEnterpriseWhenReady";
import { scriptApi } from "./testing";

const ENTERPRISE = { id: 3, uuid: "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01", name: "Acme" };

function handlers(overrides: Partial<EnterpriseEventDeps> = {}) {
  const queryClient = new QueryClient();
  const deps: EnterpriseEventDeps = {
    queryClient,
    enterprise: () => ENTERPRISE,
    userId: 1,
    updateEnterpriseContext: vi.fn(),
    refreshEnterprise: vi.fn(() => Promise.resolve()),
    onAccessLost: vi.fn(),
    isRedirectActive: () => false,
    ...overrides,
  };
  return { queryClient, deps, ...enterpriseEventHandlers(deps) };
}

describe("billing events", () => {
  it.each([
    [{ amount: 12345 }, "Pagamento confirmado: R$ 123,45"],
    [{ amount: 5 }, "Pagamento confirmado: R$ 0,05"],
  ])("confirms the payment %j", (data, text) => {
    const success = vi.spyOn(toast, "success");
    handlers().billing[".payment.received"]?.(data);
    expect(success).toHaveBeenCalledWith(text);
  });

  it("says nothing of an empty payment", () => {
    const success = vi.spyOn(toast, "success");
    handlers().billing["payment.received"]?.({ amount: 0 });
    expect(success).not.toHaveBeenCalled();
  });

  it.each([
    [{}, "Falha no pagamento (tentativa 1). Verifique seu método de pagamento."],
    [{ failed_payment_attempts: 3 }, "Falha no pagamento (tentativa 3). Verifique seu método de pagamento."],
  ])("reports the failed payment %j", (data, text) => {
    const error = vi.spyOn(toast, "error");
    handlers().billing["payment.failed"]?.(data);
    expect(error).toHaveBeenCalledWith(text);
  });

  it("reloads the enterprise when the subscription changes", () => {
    const { deps, billing } = handlers();
    billing["subscription.canceled"]?.({});
    expect(deps.refreshEnterprise).toHaveBeenCalledOnce();
  });
});

describe("enterprise events", () => {
  it("updates a member's role, and the user's own role query", () => {
    const { queryClient, enterprise } = handlers();
    queryClient.setQueryData(["enterprise-members", 3], [{ user: { id: 1 }, role: "member" }, { user: { id: 2 }, role: "member" }]);
    enterprise["enterprise.member.role.updated"]?.({ user_id: 1, role: "admin" });
    expect(queryClient.getQueryData(["enterprise-members", 3])).toEqual([{ user: { id: 1 }, role: "admin" }, { user: { id: 2 }, role: "member" }]);
    expect(queryClient.getQueryData(["role", "3"])).toBe("admin");
  });

  it("puts a restored column back in order, once", () => {
    const { queryClient, enterprise } = handlers();
    queryClient.setQueryData(["environment-board", 9], { pipelines: [{ id: 1, sort: 1 }, { id: 3, sort: 3 }] });
    const event = { environment_id: 9, pipeline: { id: 2, name: "Doing", sort: 2 } };
    enterprise["pipeline.restored"]?.(event);
    enterprise["pipeline.restored"]?.(event);
    const board = queryClient.getQueryData<{ pipelines: { id: number; color?: string; cards?: unknown }[] }>(["environment-board", 9]);
    expect(board?.pipelines.map((column) => column.id)).toEqual([1, 2, 3]);
    expect(board?.pipelines[1]).toMatchObject({ color: "", cards: { data: [], per_page: 8, total: 0, current_page: 1, last_page: 1 } });

    enterprise["pipeline.deleted"]?.({ environment_id: 9, pipeline_id: 2 });
    expect(queryClient.getQueryData<{ pipelines: unknown[] }>(["environment-board", 9])?.pipelines).toHaveLength(2);
  });

  it("tells the environment side of a deletion", () => {
    const seen: unknown[] = [];
    const listener = (event: Event) => seen.push((event as CustomEvent).detail);
    window.addEventListener("oxel:environment-deleted", listener);
    handlers().enterprise["environment.deleted"]?.({ environment_id: 9 });
    window.removeEventListener("oxel:environment-deleted", listener);
    expect(seen).toEqual([{ id: 9 }]);
  });

  it("treats a removal from the enterprise as lost access, unless a redirect is already under way", () => {
    const { deps, enterpriseUser } = handlers();
    enterpriseUser["enterprise.role.updated"]?.({ removed: true, suggested_enterprise: { id: 4, uuid: "b" } });
    expect(deps.onAccessLost).toHaveBeenCalledWith({ id: 4, uuid: "b" });

    const busy = handlers({ isRedirectActive: () => true });
    busy.enterpriseUser["enterprise.role.updated"]?.({ is_deleted: true });
    expect(busy.deps.onAccessLost).not.toHaveBeenCalled();
  });
});

describe("the server's last enterprise", () => {
  const uuid = "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d";
  it.each([
    [{ last_enterprise_uuid: "nope", enterprise: { uuid } }, uuid, null],
    [{ user: { current_enterprise: uuid } }, uuid, null],
    [{ user: { current_enterprise: 0 }, current_enterprise: 7 }, null, 7],
    [{}, null, null],
  ])("reads %j", (answer, expectedUuid, expectedId) => {
    expect(readServerLastEnterprise(answer)).toMatchObject({ uuid: expectedUuid, id: expectedId });
  });
});

it("enters a new enterprise on the third attempt after two empty answers", async () => {
  vi.useFakeTimers({ toFake: ["setTimeout"] });
  const answers = [HttpResponse.json({}), HttpResponse.json({ enterprise: null })];
  const calls = scriptApi({ [`GET /enterprise/${ENTERPRISE.uuid}/uuid`]: () => answers.shift() ?? HttpResponse.json({ enterprise: ENTERPRISE }) });
  const navigate = vi.fn();
  const entering = navigateToEnterpriseWhenReady(navigate, ENTERPRISE.uuid);
  await vi.advanceTimersByTimeAsync(1_399);
  expect(navigate).not.toHaveBeenCalled();
  await vi.advanceTimersByTimeAsync(10);
  await entering;
  expect(navigate).toHaveBeenCalledWith(`/c/${ENTERPRISE.uuid}`, { replace: true });
  expect(calls).toHaveLength(3);
  vi.useRealTimers();
});
