import { QueryClientProvider } from "@tanstack/react-query";
import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { useState } from "react";
import { MemoryRouter, useLocation } from "react-router";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { readRememberedTab } from "../../cards/rememberedTabs";
import { TaskDetailsContext, type TaskDetails } from "../../cards/TaskDetailsProvider";
import { ACME, enterpriseValue, newQueryClient } from "../../chat/testing";
import type { Environment } from "../../core/currentEnvironment/environment";
import { EnvironmentContext, type EnvironmentContextValue } from "../../core/currentEnvironment/environmentContext";
import { EnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { queryKeys } from "../../core/query/queryKeys";
import { stubResizeObserver } from "../../kit/testing/stubResizeObserver";
import { answerApi, type ApiCall } from "../../test/apiAnswers";
import { SearchPalette } from "./SearchPalette";

const VENDAS = { id: 9, uuid: "env-vendas", name: "Vendas" } as Environment;
const SUPORTE = { id: 10, uuid: "env-suporte", name: "Suporte" } as Environment;
const CHAT_UUID = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";

const ANSWER = {
  data: {
    cards: [
      { id: 501, uuid: "card-501", title: "Proposta", environment: { id: 9, uuid: "env-vendas", name: "Vendas" }, pipeline: { name: "Entrada" } },
      { id: 502, uuid: "card-502", title: "Contrato", environment: { id: 10, name: "Suporte" } },
      { id: 503, title: "Sem uuid", environment: { id: 10, uuid: "env-suporte", name: "Suporte" } },
      { id: 504, uuid: "card-504", title: "Minha tarefa", type: "privado", environment: { id: 10, uuid: "env-suporte", name: "Suporte" } },
    ],
    chats: { data: [{ id: 7, name: CHAT_UUID, chat_type: "channel", environment: { name: "Financeiro" } }] },
    conversas: "broken",
    notas: [
      { id: 40, title: "Ata", card: { id: 501, uuid: "card-501", title: "Proposta", environment: { id: 9, uuid: "env-vendas" } } },
      { id: 41, title: "Solta" },
    ],
    documentos: { anexos: [], inputs: [] },
  },
};

function Address() {
  const { pathname, search } = useLocation();
  return <output data-testid="address">{pathname + search}</output>;
}

function Harness() {
  const [open, setOpen] = useState(true);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        abrir
      </button>
      <SearchPalette open={open} onOpenChange={setOpen} />
    </>
  );
}

function renderPalette() {
  const calls = answerApi({ "GET /card/global-search": () => HttpResponse.json(ANSWER) });
  const queryClient = newQueryClient();
  queryClient.setQueryData(queryKeys.environments(ACME.id), [VENDAS, SUPORTE]);
  const openTask = vi.fn();
  const closeTask = vi.fn(async () => new URLSearchParams());
  const handleEnvironmentChange = vi.fn(async () => undefined);
  render(
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={[`/c/${ACME.uuid}/e/env-vendas/k`]}>
        <EnterpriseContext.Provider value={enterpriseValue(ACME)}>
          <EnvironmentContext.Provider value={{ environment: VENDAS, handleEnvironmentChange } as unknown as EnvironmentContextValue}>
            <TaskDetailsContext.Provider value={{ openTask, closeTask } as unknown as TaskDetails}>
              <Harness />
              <Address />
            </TaskDetailsContext.Provider>
          </EnvironmentContext.Provider>
        </EnterpriseContext.Provider>
      </MemoryRouter>
    </QueryClientProvider>,
  );
  return { calls, openTask, closeTask, handleEnvironmentChange };
}

const searches = (calls: ApiCall[]) => calls.filter((call) => call.path === "/card/global-search").map((call) => call.query);
const address = () => screen.getByTestId("address").textContent;
const palette = () => within(screen.getByRole("dialog", { name: "Pesquisar" }));
const option = (name: RegExp) => palette().findByRole("option", { name });

beforeAll(stubResizeObserver);

afterEach(() => window.localStorage.clear());

describe("the search palette", () => {
  it("sends one request 400 ms after the last of five quick keys", async () => {
    const { calls } = renderPalette();
    await waitFor(() => expect(searches(calls)).toEqual([{}]));
    await userEvent.type(palette().getByRole("combobox"), "cont");
    const lastKey = performance.now();
    await userEvent.keyboard("r");
    await waitFor(() => expect(searches(calls)).toHaveLength(2));
    expect(performance.now() - lastKey).toBeGreaterThanOrEqual(390);
    expect(searches(calls)[1]).toEqual({ q: "contr" });
    expect(await option(/Contrato/)).toBeTruthy();
    expect(palette().queryByText("Cards recentes")).toBeNull();
  });

  it("drops a filter the new category does not offer, and clearing the text switches filters off", async () => {
    const { calls } = renderPalette();
    await userEvent.click(palette().getByRole("button", { name: "Cards" }));
    await userEvent.click(palette().getByRole("button", { name: "Atribuídos a mim" }));
    await waitFor(() => expect(searches(calls).at(-1)).toEqual({ type: "cards", assigned_to_me: "true" }));
    await userEvent.click(palette().getByRole("button", { name: "Chats" }));
    await waitFor(() => expect(searches(calls).at(-1)).toEqual({ type: "chats" }));
    expect(palette().queryByRole("button", { name: "Atribuídos a mim" })).toBeNull();

    await userEvent.click(palette().getByRole("button", { name: "Notas" }));
    await userEvent.click(palette().getByRole("button", { name: "Criadas por mim" }));
    await userEvent.type(palette().getByRole("combobox"), "a");
    await waitFor(() => expect(searches(calls).at(-1)).toEqual({ type: "notas", q: "a", created_by_me: "true" }));
    await userEvent.clear(palette().getByRole("combobox"));
    expect(palette().getByRole("button", { name: "Criadas por mim", pressed: false })).toBeTruthy();
    await waitFor(() => expect(searches(calls).at(-1)).toEqual({ type: "notas", q: "a" }));
  });

  it("shows a chat named by a uuid by its environment's name, and reads a broken list as empty", async () => {
    renderPalette();
    await userEvent.click(palette().getByRole("button", { name: "Chats" }));
    expect(await option(/Financeiro/)).toBeTruthy();
    expect(palette().queryByText(CHAT_UUID)).toBeNull();
    await userEvent.click(palette().getByRole("button", { name: "Conversas" }));
    expect(await palette().findByText("Nenhuma conversa recente.")).toBeTruthy();
  });

  it.each([
    ["a private card opens in place", /Minha tarefa/, ["card-504", "Minha tarefa", undefined, false, {}]],
    ["a card of the current environment opens in place", /^Proposta/, ["card-501", "Proposta", undefined, false, {}]],
  ])("%s", async (_case, name, call) => {
    const { openTask, handleEnvironmentChange } = renderPalette();
    await userEvent.click(palette().getByRole("button", { name: "Cards" }));
    await userEvent.click(await option(name));
    expect(openTask).toHaveBeenCalledWith(...call);
    expect(handleEnvironmentChange).not.toHaveBeenCalled();
    expect(address()).toBe(`/c/${ACME.uuid}/e/env-vendas/k`);
    expect(screen.queryByRole("dialog", { name: "Pesquisar" })).toBeNull();
  });

  it.each([
    [/Contrato/, "task_id=card-502"],
    [/Sem uuid/, "open_task=503"],
  ])("opens a card of another environment on its board (%s)", async (name, query) => {
    const { openTask, handleEnvironmentChange } = renderPalette();
    await userEvent.click(palette().getByRole("button", { name: "Cards" }));
    await userEvent.click(await option(name));
    expect(address()).toBe(`/c/${ACME.uuid}/e/env-suporte/k?${query}`);
    expect(handleEnvironmentChange).toHaveBeenCalledWith(SUPORTE);
    expect(openTask).not.toHaveBeenCalled();
  });

  it("opens a card's note on the card's notes tab, and a loose note on the notes page", async () => {
    const { openTask, closeTask } = renderPalette();
    await userEvent.click(palette().getByRole("button", { name: "Notas" }));
    await userEvent.click(await option(/Ata/));
    expect(openTask).toHaveBeenCalledWith("card-501", "Proposta", undefined, false, { tab: "notes" });

    await userEvent.click(screen.getByRole("button", { name: "abrir" }));
    await userEvent.click(palette().getByRole("button", { name: "Notas" }));
    await userEvent.click(await option(/Solta/));
    expect(closeTask).toHaveBeenCalled();
    expect(address()).toBe(`/c/${ACME.uuid}/notes?note=41`);
  });

  it("remembers the notes tab of a note's card in another environment", async () => {
    renderPalette();
    answerApi({
      "GET /card/global-search": () =>
        HttpResponse.json({ data: { notas: [{ id: 42, title: "Ata", card: { id: 502, uuid: "card-502", title: "Contrato", environment: { id: 10, uuid: "env-suporte" } } }] } }),
    });
    await userEvent.click(palette().getByRole("button", { name: "Notas" }));
    await userEvent.click(await option(/Ata/));
    expect(address()).toBe(`/c/${ACME.uuid}/e/env-suporte/k?task_id=card-502`);
    expect(readRememberedTab("card-502")).toBe("notes");
  });

  it("starts afresh after closing", async () => {
    const { calls } = renderPalette();
    await userEvent.click(palette().getByRole("button", { name: "Cards" }));
    await userEvent.click(palette().getByRole("button", { name: "Atribuídos a mim" }));
    await userEvent.type(palette().getByRole("combobox"), "x");
    await waitFor(() => expect(searches(calls).at(-1)).toEqual({ type: "cards", q: "x", assigned_to_me: "true" }));
    await userEvent.keyboard("{Escape}");
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "Pesquisar" })).toBeNull());

    await userEvent.click(screen.getByRole("button", { name: "abrir" }));
    expect(palette().getByRole("combobox")).toHaveValue("");
    expect(palette().getByRole("button", { name: "Tudo", pressed: true })).toBeTruthy();
    expect(palette().queryByRole("button", { name: "Atribuídos a mim" })).toBeNull();
    expect(await option(/Contrato/)).toBeTruthy();
    expect(palette().getByText("Cards recentes")).toBeTruthy();
  });
});
