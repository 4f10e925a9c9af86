import { QueryClientProvider } from "@tanstack/react-query";
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { http, HttpResponse } from "msw";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter, Route, Routes } from "react-router";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { onCreateTaskRequest } from "../../cards/createTask";
import { TaskDetailsContext, type TaskDetails } from "../../cards/TaskDetailsProvider";
import { ChatProvider } from "../../chat/ChatProvider";
import { ACME, chatListAnswer, enterpriseValue, newQueryClient } from "../../chat/testing";
import type { Environment } from "../../core/currentEnvironment/environment";
import { EnvironmentContext, type EnvironmentContextValue } from "../../core/currentEnvironment/environmentContext";
import { EnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { LocationProbe, scriptApi, signIn, type ApiCall } from "../../core/enterprise/testing";
import { NetworkProvider } from "../../core/NetworkProvider";
import { AuthProvider } from "../../core/session/AuthProvider";
import { testTranslations } from "../../kit/testing/renderKit";
import { stubResizeObserver } from "../../kit/testing/stubResizeObserver";
import { UploadQueueProvider } from "../../offline/UploadQueueProvider";
import { installFakeShell } from "../../test/fakeShell";
import { server } from "../../test/server";
import { PRESENCE_PROBE_URL } from "../status/desktopBanner";
import { getLastAccess, setLastAccess } from "../../core/lastPosition";
import { layoutNavKey, readLayoutNavState } from "../layoutNavState";
import { nextSessionGeneration } from "../../core/session/sessionGeneration";
import { SidebarLayout } from "./SidebarLayout";
import { SIDEBAR_WIDTH_KEY } from "./sidebarWidth";

const U = ACME.uuid;

interface Setup {
  role?: string;
  notifications?: object[];
}

function answer({ role = "manager", notifications = [] }: Setup = {}) {
  return scriptApi({
    "GET /auth/me": () => HttpResponse.json({ id: 1, name: "Ana" }),
    "GET /auth/permission": () => HttpResponse.json({ role }),
    "GET /chats": chatListAnswer({ directs: [{ id: 12, name: "Bruno", kind: "direct", unread_messages: 0, last_message: { sent_at: "2024-05-02 09:15:00" } }] }),
    "GET /notifications": () => HttpResponse.json({ data: { data: notifications, current_page: 1, last_page: 1 } }),
  });
}

function renderAt(address: string, environment: Environment | null = null) {
  render(
    <I18nextProvider i18n={testTranslations()}>
      <NetworkProvider>
        <QueryClientProvider client={newQueryClient()}>
          <MemoryRouter initialEntries={[address]}>
            <AuthProvider>
              <EnterpriseContext.Provider value={enterpriseValue(ACME)}>
                <EnvironmentContext.Provider value={{ environment } as EnvironmentContextValue}>
                  <TaskDetailsContext.Provider value={{} as TaskDetails}>
                    <ChatProvider>
                      <UploadQueueProvider>
                        <Routes>
                          <Route element={<SidebarLayout />}>
                            <Route path="/c/:enterprise_id/*" element={<p>page</p>} />
                          </Route>
                        </Routes>
                        <LocationProbe />
                      </UploadQueueProvider>
                    </ChatProvider>
                  </TaskDetailsContext.Provider>
                </EnvironmentContext.Provider>
              </EnterpriseContext.Provider>
            </AuthProvider>
          </MemoryRouter>
        </QueryClientProvider>
      </NetworkProvider>
    </I18nextProvider>,
  );
}

const location = () => screen.getByTestId("location").textContent;
const rail = () => within(document.querySelector<HTMLElement>("[data-slot=navigation-rail]") as HTMLElement);
const section = (name: string) => rail().getByRole("button", { name });

beforeAll(stubResizeObserver);

beforeEach(() => {
  signIn();
  // A desktop client answers the loopback probe: no banner.
  server.use(http.get(PRESENCE_PROBE_URL, () => new HttpResponse(null)));
  // The kit keeps the sidebar's open state in a cookie too.
  document.cookie = "sidebar_state=; path=/; max-age=0";
});

describe("the rail", () => {
  it("leads each section to its page and marks the current one", async () => {
    answer();
    renderAt(`/c/${U}`);
    await userEvent.click(section("Minhas tarefas"));
    expect(location()).toBe(`/c/${U}/my-tasks/list`);
    expect(section("Minhas tarefas")).toHaveAttribute("aria-current", "page");
    await userEvent.click(section("Calendário"));
    expect(location()).toBe(`/c/${U}/my-tasks/calendar`);
    await userEvent.click(section("Minhas notas"));
    expect(location()).toBe(`/c/${U}/notes`);
    await waitFor(() => expect(document.querySelector("[data-slot=sidebar-content]")).toHaveAttribute("data-section", "notes"));
    await userEvent.click(section("Conversas"));
    await waitFor(() => expect(location()).toBe(`/c/${U}/chat/12/messages`));
  });

  it("leads Home to the remembered environment, and from there to the dashboard, recording the visit", async () => {
    answer();
    setLastAccess(U, `/c/${U}/e/v/list`);
    renderAt(`/c/${U}`);
    await userEvent.click(section("Home"));
    expect(location()).toBe(`/c/${U}/e/v/list`);
    await userEvent.click(section("Home"));
    expect(location()).toBe(`/c/${U}`);
    expect(getLastAccess(U)).toBe(`/c/${U}/e/v/list`);
    expect(readLayoutNavState(layoutNavKey(1, ACME.id))).toMatchObject({ lastMainRoute: `/c/${U}`, lastEnvironmentViewByEnvUuid: { v: "list" } });
  });

  it("records no visit once the session has ended, while the frame is still drawn for it", async () => {
    answer();
    renderAt(`/c/${U}/e/v/list`);
    await waitFor(() => expect(window.localStorage.getItem(layoutNavKey(1, ACME.id) ?? "")).not.toBeNull());
    // the sign-out has begun and cleared the storage; the signed-out page is not drawn yet
    nextSessionGeneration();
    window.localStorage.clear();
    await userEvent.click(section("Home"));
    expect(location()).toBe(`/c/${U}`);
    expect(window.localStorage.getItem(layoutNavKey(1, ACME.id) ?? "")).toBeNull();
  });

  it.each([
    ["neither chat items nor read ones", [{ id: 1, notification_type: "chat" }, { id: 2, context: { type: "chat_mention" } }, { id: 3, verified: true }], false],
    ["an unread item", [{ id: 1, notification_type: "chat" }, { id: 4, notification_type: "card", verified: false }], true],
  ])("shows the inbox dot counting %s: %s", async (_case, notifications, dot) => {
    const calls = answer({ notifications });
    renderAt(`/c/${U}`);
    await waitFor(() => expect(calls.some((call: ApiCall) => call.path === "/notifications" && call.query.enterprise_uuid === U)).toBe(true));
    const inbox = rail().getByRole("button", { name: "Notificações" });
    if (dot) await waitFor(() => expect(inbox.querySelector("[data-slot=rail-dot]")).not.toBeNull());
    else {
      await act(() => new Promise((resolve) => setTimeout(resolve, 50)));
      expect(inbox.querySelector("[data-slot=rail-dot]")).toBeNull();
    }
  });
});

describe("the window drag region", () => {
  it("moves the window from the rail's empty background inside the shell, and from nothing else", async () => {
    const shell = installFakeShell({ "plugin:window|start_dragging": null });
    answer();
    renderAt(`/c/${U}`);
    const background = document.querySelector<HTMLElement>("[data-slot=navigation-rail]") as HTMLElement;
    fireEvent.pointerDown(section("Home"), { button: 0 });
    fireEvent.pointerDown(background, { button: 2 });
    expect(shell.callsOf("plugin:window|start_dragging")).toEqual([]);
    fireEvent.pointerDown(background, { button: 0 });
    await waitFor(() => expect(shell.callsOf("plugin:window|start_dragging")).toEqual([{}]));
  });
});

describe("the keys", () => {
  it.each([
    [`/c/${U}/my-tasks/list`, 1],
    [`/c/${U}/notes`, 0],
  ])("Ctrl+N on %s asks for the create-task dialog %i times", async (address, asked) => {
    answer();
    const request = vi.fn();
    const stop = onCreateTaskRequest(request);
    renderAt(address);
    fireEvent.keyDown(window, { key: "n", ctrlKey: true });
    fireEvent.keyDown(window, { key: "n", ctrlKey: true, shiftKey: true });
    fireEvent.keyDown(window, { key: "n", metaKey: true, altKey: true });
    stop();
    expect(request).toHaveBeenCalledTimes(asked);
  });

  it("opens and closes the search with Cmd+K", async () => {
    answer();
    renderAt(`/c/${U}`);
    fireEvent.keyDown(window, { key: "k", metaKey: true });
    expect(await screen.findByRole("dialog", { name: "Pesquisar" })).toBeInTheDocument();
    fireEvent.keyDown(window, { key: "k", metaKey: true });
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "Pesquisar" })).toBeNull());
  });
});

describe("the sidebar", () => {
  it.each([
    ["manager", ["Configurações", "Ambientes", "WhatsApp", "Meus formulários", "Modelos", "Lixeira", "Ajuda"]],
    ["membro", ["Ambientes", "Ajuda"]],
  ])("shows a %s the home section's links %j", async (role, links) => {
    const calls = answer({ role });
    renderAt(`/c/${U}`);
    await waitFor(() => expect(calls.some((call: ApiCall) => call.path === "/auth/permission")).toBe(true));
    const panel = within(document.querySelector<HTMLElement>("[data-slot=sidebar-content]") as HTMLElement);
    await waitFor(() => expect(panel.getAllByRole("link").map((link) => link.textContent)).toEqual(links));
  });

  const wrapper = () => document.querySelector<HTMLElement>("[data-slot=sidebar-wrapper]") as HTMLElement;
  const state = () => document.querySelector("[data-slot=sidebar]")?.getAttribute("data-state");

  function drag(to: number[]) {
    const edge = screen.getByRole("separator", { name: "Redimensionar barra lateral" });
    fireEvent.pointerDown(edge, { button: 0, clientX: 272, pointerId: 1 });
    for (const x of to) fireEvent.pointerMove(edge, { clientX: x, pointerId: 1 });
    fireEvent.pointerUp(edge, { clientX: to.at(-1) ?? 272, pointerId: 1 });
  }

  it.each([
    ["a drag to 300", null, [280, 300], "300px", "expanded", "300"],
    ["a drag past the maximum", null, [400], "322px", "expanded", "322"],
    ["a drag below the minimum", null, [150], "272px", "collapsed", null],
    ["a drag below the minimum and back", null, [150, 250], "250px", "expanded", "250"],
    ["a press that never moved past 4 px", null, [275], "272px", "collapsed", null],
    ["a drag from a stored width of 500", "500", [300], "300px", "expanded", "300"],
  ])("after %s", async (_case, stored, moves, width, expectedState, saved) => {
    if (stored) window.localStorage.setItem(SIDEBAR_WIDTH_KEY, stored);
    answer();
    renderAt(`/c/${U}`);
    expect(wrapper().style.getPropertyValue("--sidebar-width")).toBe("272px");
    drag(moves);
    expect([wrapper().style.getPropertyValue("--sidebar-width"), state(), window.localStorage.getItem(SIDEBAR_WIDTH_KEY)]).toEqual([
      width,
      expectedState,
      saved ?? stored,
    ]);
  });

  it("expands a collapsed sidebar on a press of its edge instead of dragging", async () => {
    answer();
    renderAt(`/c/${U}`);
    await userEvent.click(screen.getByRole("button", { name: "Minimizar barra lateral" }));
    expect(state()).toBe("collapsed");
    drag([100, 200]);
    expect([state(), window.localStorage.getItem(SIDEBAR_WIDTH_KEY)]).toEqual(["expanded", null]);
  });
});

describe("on a phone", () => {
  it("opens the sheet with the section switch, counting the chats' unread messages, and closes it on a move", async () => {
    vi.spyOn(window, "innerWidth", "get").mockReturnValue(500);
    scriptApi({
      "GET /auth/me": () => HttpResponse.json({ id: 1, name: "Ana" }),
      "GET /chats": chatListAnswer({ directs: [{ id: 12, name: "Bruno", kind: "direct", unread_messages: 120 }] }),
    });
    renderAt(`/c/${U}`);
    await userEvent.click(rail().getByRole("button", { name: "Toggle Sidebar" }));
    const sheet = within(await screen.findByRole("dialog"));
    const chat = sheet.getByRole("button", { name: "Conversas" });
    await waitFor(() => expect(chat).toHaveTextContent("99+"));
    // The drawer's own pointer handling needs a real browser: a plain click.
    fireEvent.click(sheet.getByRole("button", { name: "Minhas notas" }));
    expect(location()).toBe(`/c/${U}/notes`);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
  });
});

describe("offline", () => {
  const VENDAS = { id: 9, uuid: "v", name: "Vendas", card_painel_size: "sidebar", photo: "🚀" } as Environment;

  it.each([
    [`/c/${U}/e/v/list/4`, "page"],
    [`/c/${U}/notes`, "Indisponível offline"],
    [`/c/${U}/e/v/settings`, "🚀VendasIndisponível offline"],
    [`/c/${U}/e/w/settings`, "Indisponível offline"],
  ])("%s shows %s", async (address, shown) => {
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    answer();
    // offline, no request reaches the service
    server.use(http.all("*", () => HttpResponse.error()));
    renderAt(address, VENDAS);
    if (shown === "page") expect(await screen.findByText("page")).toBeInTheDocument();
    else {
      expect((await screen.findByRole("alert")).textContent).toMatch(new RegExp(`^${shown}`));
      expect(screen.queryByText("page")).toBeNull();
    }
  });
});
