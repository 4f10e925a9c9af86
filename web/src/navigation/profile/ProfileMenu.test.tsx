import { QueryClientProvider } from "@tanstack/react-query";
import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import i18next from "i18next";
import { HttpResponse } from "msw";
import { useEffect } from "react";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter, useLocation } from "react-router";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { ACME, BETA, enterpriseValue, newQueryClient } from "../../chat/testing";
import type { Enterprise, EnterpriseContextValue } from "../../core/enterprise/enterpriseContext";
import { EnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { CLEAR_ENVIRONMENT_EVENT, SELECTED_ENVIRONMENT_KEY } from "../../core/enterprise/environmentSelection";
import { ANA, LocationProbe, scriptApi, signIn, type ApiCall } from "../../core/enterprise/testing";
import { AuthProvider } from "../../core/session/AuthProvider";
import { testTranslations } from "../../kit/testing/renderKit";
import { SidebarProvider } from "../../kit/ui/sidebar";
import { TooltipProvider } from "../../kit/ui/tooltip";
import { MENU_ACTION_DELAY_MS, ProfileMenu } from "./ProfileMenu";
import { hasPendingEnterprise, languageName } from "./profileMenuRules";

type Answer = (call: ApiCall) => Response | Promise<Response>;

interface Setup {
  me?: Record<string, unknown>;
  enterprises?: Enterprise[];
  overview?: Record<string, unknown>;
  schedule?: unknown;
  switchAnswer?: Answer;
}

const WORKING_HOURS = { enabled: true, start: "09:00", end: "18:00", days: [1, 2, 3, 4, 5], timezone: "UTC" };
const log: string[] = [];

function answer({ me = {}, enterprises = [ACME, BETA], overview = {}, schedule = { enabled: false }, switchAnswer = () => HttpResponse.json({}) }: Setup = {}) {
  return scriptApi({
    "GET /auth/me": () => HttpResponse.json({ ...ANA, name: "Ana Souza", email: "ana@example.com", ...me }),
    "GET /auth/permission": () => HttpResponse.json({ role: "owner" }),
    "GET /user-preferences": () => HttpResponse.json({ data: { notifications: { dnd: schedule } } }),
    "GET /user/access/enterprise/1": () => HttpResponse.json({ enterprise_pivot: enterprises.map((enterprise) => ({ enterprise_id: enterprise.id, enterprise })) }),
    "GET /users/all-enterprises": () => HttpResponse.json({ data: overview }),
    "POST /users/switch-enterprise": switchAnswer,
  });
}

function NavigationLog() {
  const { pathname } = useLocation();
  useEffect(() => void log.push(`at ${pathname}`), [pathname]);
  return null;
}

function renderMenu(context: Partial<EnterpriseContextValue> = {}) {
  const value: EnterpriseContextValue = {
    ...enterpriseValue(ACME),
    beginManualEnterpriseSwitch: (uuid) => void log.push(`begin ${uuid}`),
    handleEnterpriseChange: (enterprise) => {
      log.push(`change ${enterprise?.uuid}`);
      return Promise.resolve();
    },
    ...context,
  };
  render(
    <I18nextProvider i18n={testTranslations()}>
      <QueryClientProvider client={newQueryClient()}>
        <MemoryRouter initialEntries={[`/c/${ACME.uuid}`]}>
          <AuthProvider>
            <EnterpriseContext.Provider value={value}>
              <SidebarProvider>
                <TooltipProvider>
                  <ProfileMenu />
                  <NavigationLog />
                  <LocationProbe />
                </TooltipProvider>
              </SidebarProvider>
            </EnterpriseContext.Provider>
          </AuthProvider>
        </MemoryRouter>
      </QueryClientProvider>
    </I18nextProvider>,
  );
}

const trigger = () => screen.getByRole("button", { name: "Ana Souza" });
const location = () => screen.getByTestId("location").textContent;

/** Opens the menu once the session's refresh has brought the user's name. */
async function openMenu() {
  await userEvent.click(await screen.findByRole("button", { name: "Ana Souza" }));
  return screen.findByRole("menu");
}

async function openEnterprises() {
  const menu = await openMenu();
  await userEvent.click(within(menu).getByRole("menuitem", { name: new RegExp(ACME.name ?? "") }));
  return (await screen.findAllByRole("menu")).at(-1) as HTMLElement;
}

function deferred() {
  let release: () => void = () => undefined;
  const done = new Promise<void>((resolve) => (release = resolve));
  return { done, release };
}

// The language change switches the page's own translation instance.
beforeAll(() => i18next.init({ supportedLngs: ["pt-BR", "en"], fallbackLng: "pt-BR", lng: "pt-BR", resources: {} }));

beforeEach(() => {
  log.length = 0;
  signIn();
});

afterEach(() => vi.useRealTimers());

describe("the trigger", () => {
  it.each([
    ["do-not-disturb on, status online", { dnd: true, status: "online" }, "offline"],
    ["absent", { status: "absent" }, "absent"],
    ["no status", { status: null }, "online"],
  ])("shows the presence of a user with %s", async (_case, me, presence) => {
    answer({ me });
    renderMenu();
    await screen.findByRole("button", { name: "Ana Souza" });
    await waitFor(() => expect(trigger().querySelector("[data-slot=presence-dot]")).toHaveAttribute("data-status", presence));
  });

  it("is a disabled placeholder while the first enterprise loads", () => {
    answer();
    renderMenu({ enterprise: null, isEnterpriseLoading: true });
    expect(screen.getByRole("button")).toBeDisabled();
    expect(document.querySelector("[data-slot=profile-menu-placeholder]")).not.toBeNull();
  });
});

describe("do-not-disturb", () => {
  beforeEach(() => {
    // A Wednesday within the working hours.
    vi.useFakeTimers({ toFake: ["Date"], now: new Date("2026-05-06T10:00:00Z") });
  });

  it("asks before switching off during the schedule; cancelling keeps it on, confirming switches it off", async () => {
    const calls = answer({ schedule: WORKING_HOURS });
    renderMenu();
    let item = within(await openMenu()).getByRole("menuitemcheckbox", { name: "Modo não perturbe" });
    await waitFor(() => expect(item).toHaveAttribute("aria-checked", "true"));
    await userEvent.click(item);
    const confirm = await screen.findByRole("alertdialog", { name: "Não Perturbe agendado" });
    await userEvent.click(within(confirm).getByRole("button", { name: "Cancelar" }));
    await waitFor(() => expect(screen.queryByRole("alertdialog")).toBeNull());
    expect(calls.filter((call) => call.path === "/presence/dnd")).toEqual([]);

    item = within(await openMenu()).getByRole("menuitemcheckbox", { name: "Modo não perturbe" });
    expect(item).toHaveAttribute("aria-checked", "true");
    await userEvent.click(item);
    await userEvent.click(within(await screen.findByRole("alertdialog")).getByRole("button", { name: "Confirmar" }));
    await waitFor(() => expect(calls.filter((call) => call.path === "/presence/dnd").map((call) => call.body)).toEqual([{ dnd: false }]));
  });

  it("switches at once outside the schedule, keeping the menu open", async () => {
    const calls = answer();
    renderMenu();
    const item = within(await openMenu()).getByRole("menuitemcheckbox", { name: "Modo não perturbe" });
    await userEvent.click(item);
    await waitFor(() => expect(calls.filter((call) => call.path === "/presence/dnd").map((call) => call.body)).toEqual([{ dnd: true }]));
    expect(screen.queryByRole("alertdialog")).toBeNull();
    expect(item).toHaveAttribute("aria-checked", "true");
  });
});

describe("the enterprise list", () => {
  const many = ["Acme", "Beta", "Gama", "Delta", "Épsilon", "Zeta", "Eta"].map((name, index) => ({ id: 10 + index, uuid: `uuid-${index}`, name }));

  it("offers a search from 7 enterprises; a key typed on the list goes into it", async () => {
    answer({ enterprises: many });
    renderMenu({ enterprise: many[0] });
    const list = await openEnterprises();
    const field = within(list).getByRole("textbox", { name: "Buscar empresa..." });
    await within(list).findByRole("menuitem", { name: "Gama" });
    within(list).getByRole("menuitem", { name: "Beta" }).focus();
    await userEvent.keyboard("ta");
    expect(field).toHaveValue("ta");
    expect(field).toHaveFocus();
    const shown = within(list.querySelector("[data-slot=enterprise-list]") as HTMLElement).getAllByRole("menuitem");
    // Each item's text starts with its avatar's letter.
    expect(shown.map((item) => item.textContent?.slice(1))).toEqual(["Beta", "Delta", "Zeta", "Eta"]);
    await userEvent.keyboard("xx");
    expect(within(list).getByText('Nenhuma empresa encontrada para "taxx"')).toBeInTheDocument();
    await userEvent.click(within(list).getByRole("button", { name: "Limpar busca" }));
    expect(field).toHaveValue("");
  });

  it("has no search with 6 enterprises", async () => {
    answer({ enterprises: many.slice(0, 6) });
    renderMenu({ enterprise: many[0] });
    const list = await openEnterprises();
    await within(list).findByRole("menuitem", { name: "Zeta" });
    expect(within(list).queryByRole("textbox")).toBeNull();
  });

  it.each([
    ["hidden while an enterprise is pending", { enterprises_pending: { data: [{ id: 9 }], current_page: 1, last_page: 1 } }, false],
    ["shown otherwise", { enterprises_pending: [] }, true],
  ])('"Adicionar novo" is %s', async (_case, overview, shown) => {
    const calls = answer({ overview });
    renderMenu();
    const list = await openEnterprises();
    await waitFor(() => expect(calls.some((call) => call.path === "/users/all-enterprises" && call.query.page === "1")).toBe(true));
    await within(list).findByRole("menuitem", { name: "Beta" });
    await waitFor(() => expect(within(list).queryByRole("menuitem", { name: "Adicionar novo" }) !== null).toBe(shown));
  });

  it("reads the pending flag from every loaded page", () => {
    const page = (pending: Enterprise[]) => ({ enterprises_pending: { data: pending } });
    expect(hasPendingEnterprise([page([]), page([ACME])])).toBe(true);
    expect(hasPendingEnterprise([page([]), { enterprises_pending: [] }])).toBe(false);
    expect(hasPendingEnterprise(undefined)).toBe(false);
  });
});

describe("switching enterprise", () => {
  it("closes the menus, waits 50 ms, awaits the server, then clears the environment, changes and navigates", async () => {
    sessionStorage.setItem(SELECTED_ENVIRONMENT_KEY, JSON.stringify({ id: 1 }));
    const onClear = () => log.push(`cleared, stored ${sessionStorage.getItem(SELECTED_ENVIRONMENT_KEY)}`);
    window.addEventListener(CLEAR_ENVIRONMENT_EVENT, onClear);
    const server = deferred();
    let chosenAt = 0;
    const calls = answer({
      switchAnswer: async () => {
        log.push(`post after ${performance.now() - chosenAt >= 45 ? "the delay" : "too soon"}, menus ${screen.queryByRole("menu") ? "open" : "closed"}`);
        await server.done;
        return HttpResponse.json({});
      },
    });
    renderMenu();
    const list = await openEnterprises();
    const beta = await within(list).findByRole("menuitem", { name: "Beta" });
    chosenAt = performance.now();
    await userEvent.click(beta);
    await waitFor(() => expect(log).toContain("post after the delay, menus closed"));
    expect(log.at(-1)).toBe("post after the delay, menus closed");
    expect(trigger()).toBeDisabled();

    server.release();
    await waitFor(() => expect(location()).toBe(`/c/${BETA.uuid}`));
    await waitFor(() =>
      expect(log).toEqual([
        `at /c/${ACME.uuid}`,
        `begin ${BETA.uuid}`,
        "post after the delay, menus closed",
        "cleared, stored null",
        `change ${BETA.uuid}`,
        `at /c/${BETA.uuid}`,
      ]),
    );
    expect(calls.find((call) => call.path === "/users/switch-enterprise")?.body).toEqual({ enterprise_id: BETA.id });
    await waitFor(() => expect(trigger()).toBeEnabled());
    window.removeEventListener(CLEAR_ENVIRONMENT_EVENT, onClear);
  });

  it("stops where it is when the server refuses, clearing both switch flags", async () => {
    sessionStorage.setItem(SELECTED_ENVIRONMENT_KEY, "{}");
    const manual: boolean[] = [];
    answer({ switchAnswer: () => HttpResponse.json({ message: "no" }, { status: 500 }) });
    renderMenu({ setIsManualEnterpriseSwitching: (flag) => void manual.push(flag) });
    await userEvent.click(await within(await openEnterprises()).findByRole("menuitem", { name: "Beta" }));
    await waitFor(() => expect(manual).toEqual([false]));
    await waitFor(() => expect(trigger()).toBeEnabled());
    expect(log).toEqual([`at /c/${ACME.uuid}`, `begin ${BETA.uuid}`]);
    expect(sessionStorage.getItem(SELECTED_ENVIRONMENT_KEY)).toBe("{}");
    expect(location()).toBe(`/c/${ACME.uuid}`);
  });

  it("creates a new enterprise and switches to it; a refused creation is logged and goes nowhere", async () => {
    const created = { id: 9, uuid: "5e1f0c2a-7b3d-4e8f-9a6b-1c2d3e4f5a6b", name: "Meu Espaco de Trabalho" };
    let refuse = false;
    const calls = scriptApi({
      "GET /auth/me": () => HttpResponse.json({ ...ANA, name: "Ana Souza" }),
      "GET /user/access/enterprise/1": () => HttpResponse.json({ enterprise_pivot: [{ enterprise_id: ACME.id, enterprise: ACME }] }),
      "POST /enterprise": () => (refuse ? HttpResponse.json({ message: "no" }, { status: 422 }) : HttpResponse.json({ enterprise: created }, { status: 201 })),
    });
    const logged = vi.spyOn(console, "error").mockImplementation(() => undefined);
    renderMenu();
    await userEvent.click(within(await openEnterprises()).getByRole("menuitem", { name: "Adicionar novo" }));
    await waitFor(() => expect(location()).toBe(`/c/${created.uuid}`));
    expect(calls.find((call) => call.method === "POST" && call.path === "/enterprise")?.body).toEqual({
      name: "Meu Espaco de Trabalho",
      user_id: 1,
      description: "description",
      photo: "",
      links: [],
      is_new_enterprise: true,
    });
    expect(calls.find((call) => call.path === "/users/switch-enterprise")?.body).toEqual({ enterprise_id: created.id });
    await waitFor(() => expect(log.at(-2)).toBe(`change ${created.uuid}`));

    refuse = true;
    await userEvent.click(within(await openEnterprises()).getByRole("menuitem", { name: "Adicionar novo" }));
    await waitFor(() => expect(logged).toHaveBeenCalledWith("Error creating enterprise:", expect.objectContaining({ status: 422 })));
    expect(screen.queryByRole("menu")).toBeNull();
    expect(location()).toBe(`/c/${created.uuid}`);
  });

  it("ignores the current enterprise", async () => {
    const calls = answer();
    renderMenu();
    await userEvent.click(await within(await openEnterprises()).findByRole("menuitem", { name: "Acme" }));
    await new Promise((resolve) => setTimeout(resolve, 100));
    expect(calls.some((call) => call.path === "/users/switch-enterprise")).toBe(false);
    expect(log).toEqual([`at /c/${ACME.uuid}`]);
  });
});

describe("the menu's links", () => {
  it("close the menu first and navigate 200 ms later", async () => {
    answer();
    renderMenu();
    const menu = await openMenu();
    const realTimeout = globalThis.setTimeout;
    const delayed: { location: string; menuAtAction?: boolean }[] = [];
    vi.spyOn(globalThis, "setTimeout").mockImplementation(((run: () => void, ms?: number) => {
      if (ms !== MENU_ACTION_DELAY_MS) return realTimeout(run, ms);
      const entry: (typeof delayed)[number] = { location: location() };
      delayed.push(entry);
      return realTimeout(() => {
        entry.menuAtAction = screen.queryByRole("menu") !== null;
        run();
      }, ms);
    }) as typeof setTimeout);
    await userEvent.click(within(menu).getByRole("menuitem", { name: "Minha conta" }));
    await waitFor(() => expect(location()).toBe(`/c/${ACME.uuid}/profile/profile-user`));
    expect(delayed).toEqual([{ location: `/c/${ACME.uuid}`, menuAtAction: false }]);
  });

  it("save the chosen theme and language for the user", async () => {
    const calls = answer();
    renderMenu();
    const menu = await openMenu();
    expect(within(menu).getByRole("menuitem", { name: "Idioma: Português (BR)" })).toBeInTheDocument();
    await userEvent.click(within(menu).getByRole("menuitem", { name: /^Tema/ }));
    await userEvent.click(await screen.findByRole("menuitem", { name: "Escuro" }));
    await userEvent.click(within(await openMenu()).getByRole("menuitem", { name: /^Idioma/ }));
    await userEvent.click(await screen.findByRole("menuitem", { name: "English" }));
    await waitFor(() =>
      expect(calls.filter((call) => call.method === "POST").map((call) => [call.path, call.body])).toEqual([
        ["/user-theme", { theme: "dark" }],
        ["/user-language", { language: "en" }],
      ]),
    );
  });

  it.each([
    ["pt-BR", "Português (BR)"],
    ["pt", "Português (BR)"],
    ["en", "English"],
    ["en-US", "English"],
    ["es", "es"],
  ])("names the language %s %s", (code, name) => {
    expect(languageName(code)).toBe(name);
  });
});
