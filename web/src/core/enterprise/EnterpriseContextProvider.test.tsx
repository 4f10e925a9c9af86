import { QueryClient } from "@tanstack/react-query";
import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { useEffect } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useEnterpriseContext, type Enterprise } from "./enterpriseContext";
import { setNavigator } from "../navigation";
import { toast } from "../../kit/toast";
import { EnterpriseContextProvider } from "./EnterpriseContextProvider";
import { EnterpriseRoute } from "./EnterpriseRoute";
import { renderTree, scriptApi, signIn, type ApiCall } from "./testing";

vi.mock("../realtime/realtimeClient", () => import("../../test/quietRealtime"));

const A: Enterprise = { id: 3, uuid: "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01", name: "Acme" };
const B: Enterprise = { id: 4, uuid: "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d", name: "Beta" };
const UNKNOWN = "11111111-2222-4333-8444-555555555555";

const enterpriseAnswer = (enterprise: Enterprise) => () => HttpResponse.json({ enterprise });
const notFound = () => HttpResponse.json({ message: "not found" }, { status: 404 });

let queryClient: QueryClient;

beforeEach(() => {
  queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  signIn();
});

afterEach(() => {
  setNavigator(null);
  vi.useRealTimers();
});

function Current() {
  const { enterprise } = useEnterpriseContext();
  return <p>enterprise: {enterprise?.name ?? "none"}</p>;
}

function openAddress(address: string) {
  window.history.replaceState(null, "", address);
  return render(
    renderTree(queryClient, address, "/c/:enterprise_id/*", <EnterpriseRoute><Current /></EnterpriseRoute>, (children) => (
      <EnterpriseContextProvider>{children}</EnterpriseContextProvider>
    )),
  );
}

const posts = (calls: ApiCall[]) => calls.filter((call) => call.method === "POST").map(({ path, body }) => ({ path, body }));

describe("EnterpriseRoute", () => {
  it("switches to the addressed enterprise, stores it, then reports it", async () => {
    const calls = scriptApi({ [`GET /enterprise/${A.uuid}/uuid`]: enterpriseAnswer(A) });
    openAddress(`/c/${A.uuid}/home`);

    expect(await screen.findByText("enterprise: Acme")).toBeInTheDocument();
    await waitFor(() => expect(calls.some((call) => call.path === "/users/last-enterprise" && call.method === "GET")).toBe(true));
    expect(posts(calls)).toEqual([
      { path: "/users/switch-enterprise", body: { enterprise_id: 3 } },
      { path: "/users/last-enterprise", body: { enterprise_uuid: A.uuid, source: "route" } },
    ]);
    expect(JSON.parse(window.sessionStorage.getItem("selectedEnterprise") ?? "null")).toMatchObject({ uuid: A.uuid });
  });

  it.each([
    ["an unknown enterprise", UNKNOWN, notFound, "/onboarding"],
    ["an address that is no uuid", "not-a-uuid", notFound, "/onboarding"],
    ["a server failure", UNKNOWN, () => HttpResponse.json({}, { status: 500 }), "/"],
  ])("leaves %s without a fallback", async (_case, segment, answer, destination) => {
    const error = vi.spyOn(toast, "error");
    const calls = scriptApi({
      [`GET /enterprise/${segment}/uuid`]: answer,
      "GET /users/last-enterprise": () => HttpResponse.json({}, { status: 500 }),
      "GET /users/verify-currents": () => HttpResponse.json({}, { status: 500 }),
    });
    openAddress(`/c/${segment}`);

    await waitFor(() => expect(screen.getByTestId("location")).toHaveTextContent(destination));
    if (destination === "/onboarding") expect(error).toHaveBeenCalledWith("O link da empresa é inválido e não está disponível.");
    else expect(error).not.toHaveBeenCalled();
    expect(window.sessionStorage.getItem("selectedEnterprise")).toBeNull();
    expect(calls.some((call) => call.path.includes("not-a-uuid"))).toBe(false);
  });

  it("falls back to the server's last enterprise when the addressed one is forbidden", async () => {
    const error = vi.spyOn(toast, "error");
    scriptApi({
      [`GET /enterprise/${UNKNOWN}/uuid`]: () => HttpResponse.json({}, { status: 403 }),
      "GET /users/last-enterprise": () => HttpResponse.json({ user: { current_enterprise_uuid: ` ${B.uuid} ` } }),
      [`GET /enterprise/${B.uuid}/uuid`]: enterpriseAnswer(B),
    });
    openAddress(`/c/${UNKNOWN}`);

    await waitFor(() => expect(screen.getByTestId("location")).toHaveTextContent(`/c/${B.uuid}`));
    expect(await screen.findByText("enterprise: Beta")).toBeInTheDocument();
    expect(error).toHaveBeenCalledWith("O link da empresa é inválido e não está disponível.");
  });
});

describe("the current enterprise", () => {
  it("shows the access-removed dialog for a refused report and leads to the same page under the suggested enterprise", async () => {
    window.sessionStorage.setItem("selectedEnterprise", JSON.stringify(A));
    window.sessionStorage.setItem("selectedEnvironment", JSON.stringify({ id: 9, uuid: "e", name: "Env" }));
    const navigate = vi.fn();
    setNavigator(navigate);
    const refusals = [HttpResponse.json({ data: { suggested_enterprise: B } }, { status: 403 })];
    scriptApi({
      [`GET /enterprise/${A.uuid}/uuid`]: enterpriseAnswer(A),
      "POST /users/last-enterprise": () => refusals.shift() ?? HttpResponse.json({}),
    });
    openAddress(`/c/${A.uuid}/chat/12`);

    expect(await screen.findByText("Acesso removido")).toBeInTheDocument();
    expect(screen.getByText("Você não faz mais parte desta empresa. Você será redirecionado automaticamente.")).toBeInTheDocument();
    expect(window.sessionStorage.getItem("selectedEnvironment")).toBeNull();
    expect(JSON.parse(window.sessionStorage.getItem("selectedEnterprise") ?? "null")).toMatchObject({ uuid: B.uuid });

    await userEvent.click(screen.getByRole("button", { name: "Entendi" }));
    expect(navigate).toHaveBeenCalledWith(`/c/${B.uuid}/chat/12`, { replace: true });
    expect(screen.queryByText("Acesso removido")).not.toBeInTheDocument();
  });

  it("reports a returning tab at most once every 5 seconds", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    window.sessionStorage.setItem("selectedEnterprise", JSON.stringify(A));
    const calls = scriptApi({ [`GET /enterprise/${A.uuid}/uuid`]: enterpriseAnswer(A) });
    openAddress(`/c/${A.uuid}`);
    await screen.findByText("enterprise: Acme");
    await waitFor(() => expect(calls.filter((call) => call.method === "GET" && call.path === "/users/last-enterprise")).toHaveLength(1));
    const reports = () => calls.filter((call) => call.method === "POST" && call.path === "/users/last-enterprise").map((call) => call.body);

    vi.setSystemTime(Date.now() + 5_001);
    act(() => void document.dispatchEvent(new Event("visibilitychange")));
    act(() => void document.dispatchEvent(new Event("visibilitychange")));
    await waitFor(() => expect(reports()).toHaveLength(2));
    expect(reports()[1]).toEqual({ enterprise_uuid: A.uuid, source: "visible" });
  });

  it("drops the previous enterprise's cached queries on a switch, keeping the enterprise list, the user and the language", async () => {
    window.sessionStorage.setItem("selectedEnterprise", JSON.stringify(A));
    scriptApi({});
    for (const key of [["enterprises", 1], ["user"], ["lang"], ["folders", 3], ["chats", 3], [7]]) queryClient.setQueryData(key, "cached");
    const switcher: { apply: (enterprise: Enterprise) => void } = { apply: () => undefined };
    function Switcher() {
      const { applyEnterpriseState } = useEnterpriseContext();
      useEffect(() => {
        switcher.apply = applyEnterpriseState;
      });
      return null;
    }
    render(renderTree(queryClient, "/home", "/home", <Switcher />, (children) => <EnterpriseContextProvider>{children}</EnterpriseContextProvider>));
    act(() => switcher.apply(B));

    await waitFor(() => expect(queryClient.getQueryData(["folders", 3])).toBeUndefined());
    const keys = queryClient.getQueryCache().getAll().map((query) => query.queryKey);
    expect(keys).toEqual(expect.arrayContaining([["enterprises", 1], ["user"], ["lang"]]));
    expect(keys).not.toContainEqual([7]);
    expect(keys).not.toContainEqual(["chats", 3]);
  });
});
