import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render, renderHook, screen, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it } from "vitest";
import { EnterpriseContext, type EnterpriseContextValue } from "./enterpriseContext";
import { scriptApi, signIn } from "./testing";
import { MemberHiddenGate } from "./MemberHiddenGate";
import { useRole } from "./useRole";

let queryClient: QueryClient;

beforeEach(() => {
  queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  signIn();
});

const withQueries = ({ children }: { children: ReactNode }) => <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>;

function answerRole(role: unknown) {
  return scriptApi({ "GET /auth/permission": () => HttpResponse.json(role === undefined ? {} : { role }) });
}

describe("useRole", () => {
  it.each([
    ["Proprietário", { isOwner: true, isAdmin: true, isManager: false, isMember: false }],
    ["owner", { isOwner: true, isAdmin: true, isManager: false, isMember: false }],
    ["gerente", { isOwner: false, isAdmin: false, isManager: true, isMember: false }],
    [{ role_name: "MEMBRO" }, { isOwner: false, isAdmin: false, isManager: false, isMember: true }],
    ["member_alt", { isOwner: false, isAdmin: false, isManager: false, isMember: true }],
  ])("reads %j", async (role, flags) => {
    answerRole(role);
    const { result } = renderHook(() => useRole(3), { wrapper: withQueries });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(result.current).toMatchObject({ role, ...flags });
    expect(JSON.parse(window.sessionStorage.getItem("role") ?? "null")).toEqual(role);
  });

  it("asks for a trimmed numeric id only, and keeps no role when the answer has none", async () => {
    const calls = answerRole(undefined);
    const { result, rerender } = renderHook(({ id }: { id: string | undefined }) => useRole(id), {
      wrapper: withQueries,
      initialProps: { id: "4f0c2a8e" } as { id: string | undefined },
    });
    rerender({ id: undefined });
    rerender({ id: " 12 " });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(calls.map((call) => call.query)).toEqual([{ enterprise_id: "12" }]);
    expect(result.current.role).toBeNull();
    expect(window.sessionStorage.getItem("role")).toBeNull();
    expect(queryClient.getQueryCache().find({ queryKey: ["role", "12"] })).toBeDefined();
  });
});

describe("MemberHiddenGate", () => {
  const inEnterprise = (enterprise: EnterpriseContextValue["enterprise"]) => (
    <QueryClientProvider client={queryClient}>
      <EnterpriseContext.Provider value={{ enterprise } as EnterpriseContextValue}>
        <MemberHiddenGate>
          <button type="button">invite</button>
        </MemberHiddenGate>
      </EnterpriseContext.Provider>
    </QueryClientProvider>
  );

  it.each([
    ["a manager", "manager", true],
    ["a member", "membro", false],
    ["an unknown role", undefined, false],
  ])("shows its controls to %s: %s", async (_who, role, shown) => {
    answerRole(role);
    render(inEnterprise({ id: 3, uuid: "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01" }));
    await waitFor(() => expect(queryClient.getQueryState(["role", "3"])?.status).toBe("success"));
    await waitFor(() => expect(screen.queryByRole("button", { name: "invite" }) !== null).toBe(shown));
  });

  it("shows nothing without an enterprise", () => {
    const calls = answerRole("owner");
    render(inEnterprise(null));
    expect(screen.queryByRole("button")).toBeNull();
    expect(calls).toEqual([]);
  });
});
