import { QueryClientProvider } from "@tanstack/react-query";
import { act, render, renderHook, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { describe, expect, it, vi } from "vitest";
import { CALENDAR_VISIBILITY_PREFIX, forgetCalendarVisibility, useCalendarVisibility } from "../../../cards/calendarVisibility";
import { ACME, enterpriseValue, newQueryClient } from "../../../chat/testing";
import { EnterpriseContext } from "../../../core/enterprise/enterpriseContext";
import type { FolderAnswer } from "../../../environments/environmentRecords";
import { SidebarProvider } from "../../../kit/ui/sidebar";
import { answerApi } from "../../../test/apiAnswers";
import { CalendarList } from "./CalendarList";

vi.mock("../../../core/session/AuthProvider", () => ({ useAuth: () => ({ user: { id: 4 } }) }));

const env = (id: number, name: string) => ({ id, uuid: `u-${id}`, name });
const ANSWER = {
  folders: [{ folder: { id: 1, name: "Comercial", environments: [env(10, "Vendas")], children: [{ id: 2, name: "Leads", environments: [env(12, "Prospecção")] }] } }],
  environments: [env(20, "Suporte")],
  favorite_environments: [],
} as unknown as FolderAnswer;
const KEY = `${CALENDAR_VISIBILITY_PREFIX}${ACME.id}`;

function renderList() {
  answerApi({ "GET /folder": () => HttpResponse.json(ANSWER) });
  forgetCalendarVisibility();
  render(
    <QueryClientProvider client={newQueryClient()}>
      <EnterpriseContext.Provider value={enterpriseValue(ACME)}>
        <SidebarProvider>
          <CalendarList />
        </SidebarProvider>
      </EnterpriseContext.Provider>
    </QueryClientProvider>,
  );
}

const stored = () => JSON.parse(window.localStorage.getItem(KEY) ?? "null") as unknown;
const environmentSwitches = () => within(screen.getByRole("list", { name: "Ambientes" })).getAllByRole("switch");
const shown = () => environmentSwitches().map((item) => `${item.getAttribute("aria-label")}:${item.getAttribute("aria-checked")}`);

describe("the calendar section", () => {
  it("lists the top level's and top-level folders' environments; show/hide all hides every one when one shows, then shows all", async () => {
    window.localStorage.setItem(KEY, JSON.stringify({ privateDisabled: false, disabledEnvIds: ["10"], removedEnvIds: [] }));
    renderList();
    await waitFor(() => expect(shown()).toEqual(["Suporte:true", "Vendas:false"]));
    const toggleAll = screen.getByRole("button", { name: "Mostrar/ocultar todos" });
    await userEvent.click(toggleAll);
    expect(shown()).toEqual(["Suporte:false", "Vendas:false"]);
    expect(stored()).toEqual({ privateDisabled: false, disabledEnvIds: ["10", "20"], removedEnvIds: [] });
    await userEvent.click(toggleAll);
    expect(shown()).toEqual(["Suporte:true", "Vendas:true"]);

    await userEvent.click(screen.getByRole("switch", { name: "Calendário privado" }));
    expect(stored()).toMatchObject({ privateDisabled: true });
  });

  it("removes an environment from the list and restores it from the menu, shown again", async () => {
    renderList();
    await waitFor(() => expect(shown()).toHaveLength(2));
    await userEvent.click(screen.getByRole("button", { name: "Adicionar ambiente" }));
    expect(await screen.findByRole("menuitem", { name: "Nenhum ambiente removido" })).toHaveAttribute("aria-disabled", "true");
    await userEvent.keyboard("{Escape}");

    await userEvent.click(environmentSwitches()[1] as HTMLElement);
    await userEvent.click(screen.getByRole("button", { name: "Remover Vendas" }));
    expect(shown()).toEqual(["Suporte:true"]);
    expect(stored()).toEqual({ privateDisabled: false, disabledEnvIds: ["10"], removedEnvIds: ["10"] });

    await userEvent.click(screen.getByRole("button", { name: "Adicionar ambiente" }));
    await userEvent.click(await screen.findByRole("menuitem", { name: /Vendas/ }));
    expect(shown()).toEqual(["Suporte:true", "Vendas:true"]);
    expect(stored()).toEqual({ privateDisabled: false, disabledEnvIds: [], removedEnvIds: [] });
  });
});

describe("the calendar visibility store", () => {
  it("reads an unreadable value as the defaults and keeps every user of a scope in step", () => {
    window.localStorage.setItem(`${CALENDAR_VISIBILITY_PREFIX}none`, '{"privateDisabled":"yes"}');
    forgetCalendarVisibility();
    const first = renderHook(() => useCalendarVisibility(null));
    const second = renderHook(() => useCalendarVisibility(null));
    expect(first.result.current).toMatchObject({ isPrivateEnabled: true, disabledEnvIds: [], removedEnvIds: [] });
    act(() => first.result.current.toggleEnv(7));
    expect(second.result.current.isEnvEnabled("7")).toBe(false);
    act(() => second.result.current.setEnvsEnabled([7, 8], false));
    expect(first.result.current.disabledEnvIds).toEqual(["7", "8"]);
    act(() => first.result.current.removeEnv("8"));
    expect(second.result.current.isEnvRemoved(8)).toBe(true);
    expect(renderHook(() => useCalendarVisibility(3)).result.current.disabledEnvIds).toEqual([]);
  });
});
