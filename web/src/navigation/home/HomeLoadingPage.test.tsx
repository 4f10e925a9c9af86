import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, render, screen, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useEffect } from "react";
import { MemoryRouter, Route, Routes, useLocation, useNavigate } from "react-router";
import { setNavigator } from "../../core/navigation";
import type { Enterprise } from "../../core/enterprise/enterpriseContext";
import { userEnterprisesQuery } from "../../core/enterprise/enterpriseQueries";
import { AuthProvider } from "../../core/session/AuthProvider";
import { Toaster, toast } from "../../kit/toast";
import { answerApi, type AnswerTable, type ApiCall } from "../../test/apiAnswers";
import { ANA, signIn } from "../../test/session";
import { HomeLoadingPage, minimumDisplayMs } from "./HomeLoadingPage";

const startupLink = vi.hoisted(() => ({ route: null as string | null }));
vi.mock("../../core/deepLinks", () => ({ getStartupDeepLink: () => Promise.resolve(startupLink.route) }));

const STORED: Enterprise = { id: 2, uuid: "2b1c0d9e-8f7a-4b6c-9d5e-4f3a2b1c0d9e", name: "Beta" };
const LAST: Enterprise = { id: 7, uuid: "7a6b5c4d-3e2f-4a1b-8c9d-0e1f2a3b4c5d", name: "Sete" };
const FIRST: Enterprise = { id: 8, uuid: "8c7d6e5f-4a3b-4c2d-9e1f-0a9b8c7d6e5f", name: "Primeira" };
const DEFAULT: Enterprise = { id: 9, uuid: "9d8e7f6a-5b4c-4d3e-8f2a-1b0c9d8e7f6a", name: "Padrão", default: 1 };
const GAMA: Enterprise = { id: 5, uuid: "5c4b3a29-1807-4f6e-9d5c-4b3a29180706", name: "Gama" };

const json = (body: unknown, status = 200) => () => HttpResponse.json(body as object, { status });
const offline = () => HttpResponse.error();
const enterpriseAt = (enterprise: Enterprise) => `GET /enterprise/${enterprise.uuid}/uuid`;
const opens = (enterprise: Enterprise) => ({ [enterpriseAt(enterprise)]: json({ enterprise }) });
const lastEnterprise = (body: unknown) => ({ "GET /users/last-enterprise": json(body) });
const userList = (...enterprises: Enterprise[]) => ({ "GET /enterprise/user": json({ enterprises }) });

/** The session's sign-out navigates through the registered navigator, as in the application frame. */
function RegisterNavigator() {
  const navigate = useNavigate();
  useEffect(() => {
    setNavigator((route, options) => void navigate(route, options));
    return () => setNavigator(null);
  }, [navigate]);
  return null;
}

function Landed() {
  const { pathname, search } = useLocation();
  return <p data-testid="landed">{pathname + search}</p>;
}

interface Visit {
  routes: AnswerTable;
  stored?: Enterprise;
  signedIn?: boolean;
  cached?: Enterprise[];
  address?: string;
}

function visitHome({ routes, stored, signedIn = true, cached, address = "/" }: Visit) {
  if (signedIn) signIn();
  if (stored) window.sessionStorage.setItem("selectedEnterprise", JSON.stringify(stored));
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  if (cached) queryClient.setQueryData(userEnterprisesQuery(ANA.id).queryKey, cached.map((enterprise) => ({ enterprise_id: enterprise.id, enterprise })));
  const calls = answerApi({ "GET /auth/me": json(ANA), ...routes });
  render(
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={[address]}>
        <RegisterNavigator />
        <AuthProvider>
          <Routes>
            <Route path="/" element={<HomeLoadingPage />} />
            <Route path="*" element={<Landed />} />
          </Routes>
          <Toaster />
        </AuthProvider>
      </MemoryRouter>
    </QueryClientProvider>,
  );
  return calls;
}

const landedOn = async () => (await screen.findByTestId("landed")).textContent;
const asked = (calls: ApiCall[], path: string) => calls.some((call) => call.path === path);
const storedEnterprise = () => JSON.parse(window.sessionStorage.getItem("selectedEnterprise") ?? "null") as Enterprise | null;

beforeEach(() => {
  startupLink.route = null;
});
afterEach(() => toast.dismiss());

describe("the home loading screen", () => {
  it.each<[string, Visit, string, Enterprise | null]>([
    ["the last enterprise by uuid", { routes: { ...lastEnterprise({ last_enterprise_uuid: LAST.uuid }), ...opens(LAST) } }, `/c/${LAST.uuid}`, LAST],
    ["the last enterprise by id among the user's", { routes: { ...lastEnterprise({ current_enterprise: 8 }), ...userList(DEFAULT, FIRST) } }, `/c/${FIRST.uuid}`, FIRST],
    ["the default one when the id is not the user's", { routes: { ...lastEnterprise({ current_enterprise: 99 }), ...userList(FIRST, DEFAULT) } }, `/c/${DEFAULT.uuid}`, DEFAULT],
    ["the first one without a default", { routes: { ...lastEnterprise({ current_enterprise: 99 }), ...userList(FIRST, LAST) } }, `/c/${FIRST.uuid}`, FIRST],
    [
      "the default one when the last enterprise no longer opens",
      { routes: { ...lastEnterprise({ last_enterprise_uuid: LAST.uuid }), [enterpriseAt(LAST)]: json({}, 404), ...userList(FIRST, DEFAULT) } },
      `/c/${DEFAULT.uuid}`,
      DEFAULT,
    ],
    ["the onboarding without any enterprise", { routes: { ...lastEnterprise({}), ...userList() } }, "/onboarding", null],
    [
      "the next step when the stored enterprise is gone",
      { stored: STORED, routes: { [enterpriseAt(STORED)]: json({}, 403), ...lastEnterprise({ last_enterprise_uuid: LAST.uuid }), ...opens(LAST) } },
      `/c/${LAST.uuid}`,
      LAST,
    ],
  ])("lands on %s and stores it", async (_, visit, destination, stored) => {
    const calls = visitHome(visit);
    expect(await landedOn()).toBe(destination);
    expect(storedEnterprise()).toEqual(stored);
    expect(calls.filter((call) => call.path === "/enterprise/user")).toHaveLength(visit.routes["GET /enterprise/user"] ? 1 : 0);
  });

  it("opens a stored enterprise that still opens without asking for the last one", async () => {
    const calls = visitHome({ stored: STORED, routes: opens(STORED) });
    expect(await landedOn()).toBe(`/c/${STORED.uuid}`);
    expect(asked(calls, "/users/last-enterprise")).toBe(false);
  });

  it("announces an accepted invitation and opens its enterprise", async () => {
    visitHome({ routes: lastEnterprise({ invite_accepted: true, invited_enterprise: GAMA }) });
    expect(await landedOn()).toBe(`/c/${GAMA.uuid}/`);
    expect(screen.getByText("Convite aceito com sucesso!")).toBeInTheDocument();
  });

  it("follows the start-up deep link first, and sends a signed-out start to the sign-in page", async () => {
    startupLink.route = "/c/abc/notes";
    const calls = visitHome({ routes: {} });
    expect(await landedOn()).toBe("/c/abc/notes");
    expect(calls.filter((call) => call.path !== "/auth/me")).toEqual([]);
  });

  it("sends a signed-out start to the sign-in page", async () => {
    const calls = visitHome({ routes: {}, signedIn: false });
    expect(await landedOn()).toBe("/login");
    expect(calls).toEqual([]);
  });

  it("signs out when the last enterprise is refused", async () => {
    visitHome({ routes: { "GET /users/last-enterprise": json({}, 422), "GET /users/verify-currents": json({}, 422) } });
    expect(await landedOn()).toBe("/login");
    await waitFor(() => expect(window.localStorage.getItem("token")).toBeNull());
  });

  describe("without a working server", () => {
    it.each([
      ["no answer", offline],
      ["a server error", json({}, 500)],
    ])("keeps the stored enterprise on %s", async (_, failure) => {
      visitHome({ stored: STORED, routes: { [enterpriseAt(STORED)]: failure } });
      expect(await landedOn()).toBe(`/c/${STORED.uuid}`);
      expect(storedEnterprise()).toEqual(STORED);
    });

    it.each([
      ["no answer", offline],
      ["a server error", json({}, 500)],
    ])("lands on the default of the cached enterprise list on %s", async (_, failure) => {
      visitHome({ cached: [FIRST, DEFAULT], routes: { "GET /users/last-enterprise": failure, "GET /users/verify-currents": failure } });
      expect(await landedOn()).toBe(`/c/${DEFAULT.uuid}`);
    });

    it("keeps the screen with nothing known and decides again once online", async () => {
      let online = false;
      visitHome({
        routes: {
          "GET /users/last-enterprise": () => (online ? HttpResponse.json({ last_enterprise_uuid: LAST.uuid }) : HttpResponse.error()),
          "GET /users/verify-currents": offline,
          ...opens(LAST),
        },
      });
      await act(() => new Promise((resolve) => setTimeout(resolve, 200)));
      expect(screen.queryByTestId("landed")).toBeNull();
      expect(screen.getByRole("img", { name: "Oxel" })).toBeInTheDocument();
      expect(window.localStorage.getItem("token")).not.toBeNull();
      online = true;
      act(() => void window.dispatchEvent(new Event("online")));
      expect(await landedOn()).toBe(`/c/${LAST.uuid}`);
    });
  });

  it.each([
    ["250", 250],
    ["0", 0],
    ["-5", 0],
    ["soon", 0],
    [null, 0],
  ])("reads the minimum display time %s as %i ms", (value, ms) => {
    expect(minimumDisplayMs(value)).toBe(ms);
  });
});
