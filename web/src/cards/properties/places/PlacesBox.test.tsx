import { QueryClient } from "@tanstack/react-query";
import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { queryKeys } from "../../../core/query/queryKeys";
import { stubResizeObserver } from "../../../kit/testing/stubResizeObserver";
import { clearOfflineStore } from "../../../offline/clearOfflineStore";
import { readCardDetailFromLocal } from "../../../offline/localReaders";
import { runQueue } from "../../../offline/queue/runQueue";
import type { CardDetail } from "../../cardRecords";
import { cardOf, SUPORTE, VENDAS } from "../../taskDetails/taskDetailsTesting";
import { openPanel } from "../panelTesting";
import { OFFLINE_NO_ENVIRONMENT } from "./PlacesBox";
import { addProvisionalPivot } from "./placeCaches";

beforeAll(stubResizeObserver);

beforeEach(async () => {
  await clearOfflineStore();
});

afterEach(() => {
  vi.restoreAllMocks();
  return runQueue();
});

const SHARED = cardOf(1, {
  title: "Proposta",
  card_pivots: [
    { id: 10, environment_id: 9, pipeline_id: 91, default_environment: 9, environment: { id: 9, name: "Vendas", user_permission: { role_environment: "owner" } }, column: { id: 91, name: "A fazer" } },
    { id: 20, environment_id: 10, pipeline_id: 101, default_environment: 9, environment: { id: 10, name: "Suporte", user_permission: { role_environment: "edit" } }, column: { id: 101, name: "Entrada" } },
  ],
});
const item = { id: 1, uuid: SHARED.uuid, title: "Proposta" };
const columnKey = (column: number) => queryKeys.pipelineCardsByColumn(9, column, "", "cards");
const columnItems = (client: QueryClient, column: number) => (client.getQueryData(columnKey(column)) as { pages: { cards: unknown[] }[] }).pages[0].cards;
const box = (panel: ReturnType<typeof within>, mode: "environment" | "share") => within(panel.getByText(mode === "environment" ? "Ambiente" : "Compartilhar", { selector: "[data-slot=panel-row] > span" }).closest("[data-slot=panel-row]") as HTMLElement);
const withColumns = (client: QueryClient) => {
  client.setQueryData(columnKey(91), { pages: [{ cards: [item] }], pageParams: [1] });
  client.setQueryData(columnKey(92), { pages: [{ cards: [] }], pageParams: [1] });
  client.setQueryData(queryKeys.environments(3), [VENDAS, SUPORTE, { id: 11, uuid: "e-11", name: "Financeiro" }]);
};
const detailOf = (client: QueryClient) => client.getQueryData(queryKeys.cardDataV2(SHARED.uuid)) as CardDetail;

async function chooseColumn(panel: ReturnType<typeof within>, name: string) {
  await userEvent.click(await box(panel, "environment").findByRole("button", { name: "A fazer" }));
  await userEvent.click(await screen.findByRole("menuitemcheckbox", { name }));
}

describe("a place's column", () => {
  it("moves the card between the column caches and names the new column in the detail", async () => {
    const { calls, panel, queryClient } = await openPanel(SHARED, { routes: { "PUT /cardpivot/update-pipeline-id/10": () => HttpResponse.json({ card_pivot: { id: 10, pipeline_id: 92 } }) }, prepare: withColumns });
    await chooseColumn(panel, "Feito");
    expect(await screen.findByText("Coluna atualizada!")).toBeInTheDocument();
    expect(calls.find((call) => call.method === "PUT")?.body).toMatchObject({ pipeline_id: 92 });
    expect([columnItems(queryClient, 91), columnItems(queryClient, 92)]).toEqual([[], [expect.objectContaining({ id: 1, pipeline_id: 92 })]]);
    expect(detailOf(queryClient).card.card_pivots?.[0]).toMatchObject({ id: 10, pipeline_id: 92, column: { name: "Feito" } });
  });

  it("puts both columns back and says why when the change is refused", async () => {
    const { panel, queryClient } = await openPanel(SHARED, {
      routes: { "PUT /cardpivot/update-pipeline-id/10": () => HttpResponse.json({ message: "Coluna arquivada." }, { status: 422 }) },
      prepare: withColumns,
    });
    await chooseColumn(panel, "Feito");
    expect(await screen.findByText("Coluna arquivada.")).toBeInTheDocument();
    expect(screen.getByText("Erro ao atualizar coluna")).toBeInTheDocument();
    expect([columnItems(queryClient, 91), columnItems(queryClient, 92)]).toEqual([[item], []]);
  });

  it("puts the detail back, in the offline store too, and leaves a column rewritten meanwhile when refused", async () => {
    let release: () => void = () => undefined;
    const answered = new Promise<void>((resolve) => (release = resolve));
    const { panel, queryClient } = await openPanel(SHARED, {
      routes: {
        "PUT /cardpivot/update-pipeline-id/10": async () => {
          await answered;
          return HttpResponse.json({ message: "Coluna bloqueada." }, { status: 422 });
        },
      },
      prepare: withColumns,
    });
    await chooseColumn(panel, "Feito");
    await waitFor(() => expect(detailOf(queryClient).card.card_pivots?.[0]).toMatchObject({ id: 10, pipeline_id: 92 }));
    const arrived = { pages: [{ cards: [{ id: 7, title: "Chegou" }] }], pageParams: [1] };
    act(() => queryClient.setQueryData(columnKey(92), arrived));
    release();
    expect(await screen.findByText("Coluna bloqueada.")).toBeInTheDocument();
    expect(queryClient.getQueryData(columnKey(92))).toEqual(arrived);
    expect(columnItems(queryClient, 91)).toEqual([item]);
    expect(detailOf(queryClient).card.card_pivots?.[0]).toMatchObject({ id: 10, pipeline_id: 91, column: { name: "A fazer" } });
    await waitFor(async () => expect(((await readCardDetailFromLocal(SHARED.uuid)) as CardDetail | undefined)?.card.card_pivots?.[0]).toMatchObject({ id: 10, pipeline_id: 91 }));
  });

  it("gives a card without places a pivot in its environment instead", async () => {
    const bare = cardOf(1, { title: "Solta", card_pivots: [], pipeline_id: 91 });
    const { calls, panel } = await openPanel(bare, {
      routes: {
        [`GET /card/${bare.uuid}`]: () => HttpResponse.json({ card: bare, environment: { id: 9, name: "Vendas" }, breadcrumb: [] }),
        "POST /card/addcardpivot": () => HttpResponse.json({ card_pivot: { id: 30, environment_id: 9, pipeline_id: 92 } }, { status: 201 }),
      },
    });
    await chooseColumn(panel, "Feito");
    expect(await screen.findByText("Ambiente adicionado!")).toBeInTheDocument();
    expect(calls.filter((call) => call.method === "PUT")).toEqual([]);
    expect(calls.find((call) => call.path === "/card/addcardpivot")?.body).toMatchObject({ card_id: 1, environment_id: 9, pipeline_id: 92, default_environment: 9 });
  });
});

describe("sharing", () => {
  it("adds a place in the chosen environment at its first column, at the top of that column", async () => {
    const { calls, panel, queryClient } = await openPanel(SHARED, {
      routes: { "POST /card/addcardpivot": () => HttpResponse.json({ card_pivot: { id: 31, environment_id: 11, pipeline_id: 111 } }, { status: 201 }), "GET /pipeline/first/11": () => HttpResponse.json({ column: { id: 111, name: "Novo" } }) },
      prepare: (client) => {
        withColumns(client);
        client.setQueryData(queryKeys.pipelineCardsByColumn(11, 111, "", "cards"), { pages: [{ cards: [{ id: 99, title: "Outra" }] }], pageParams: [1] });
      },
    });
    await userEvent.click(box(panel, "share").getByRole("button", { name: "Compartilhar em outro ambiente ou tarefa" }));
    const picker = within(await screen.findByRole("dialog"));
    expect(picker.queryByRole("option", { name: /Suporte/ })).not.toBeInTheDocument();
    await userEvent.click(picker.getByRole("option", { name: /Financeiro/ }));
    expect(await screen.findByText("Ambiente adicionado!")).toBeInTheDocument();
    await waitFor(() => expect(calls.find((call) => call.path === "/card/addcardpivot")?.body).toMatchObject({ environment_id: 11, pipeline_id: 111, default_environment: 9 }));
    const target = queryClient.getQueryData(queryKeys.pipelineCardsByColumn(11, 111, "", "cards")) as { pages: { cards: { id: number }[] }[] };
    expect(target.pages[0].cards.map((card) => card.id)).toEqual([1, 99]);
  });

  it("adds no second place in an environment a cached detail already holds", () => {
    const client = new QueryClient();
    client.setQueryData(queryKeys.cardDataV2(SHARED.uuid), { card: SHARED });
    addProvisionalPivot(client, { cardId: 1, cardUuid: SHARED.uuid }, { id: -10, environment_id: 10, pipeline_id: 101 });
    addProvisionalPivot(client, { cardId: 1, cardUuid: SHARED.uuid }, { id: -11, environment_id: 11, pipeline_id: 111 });
    expect(detailOf(client).card.card_pivots?.map((place) => place.id)).toEqual([10, 20, -11]);
  });

  it("says so offline when no other environment's columns are known", async () => {
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    const { panel } = await openPanel(SHARED, {
      routes: { "GET /environment/pipeline": () => HttpResponse.json({ environment: [{ id: 9, name: "Vendas", pipelines: [{ id: 91, name: "A fazer" }] }] }) },
      prepare: withColumns,
    });
    await userEvent.click(box(panel, "share").getByRole("button", { name: "Compartilhar em outro ambiente ou tarefa" }));
    expect(await screen.findByText(OFFLINE_NO_ENVIRONMENT)).toBeInTheDocument();
  });

  it("tells a subtask that loses its board place that it stays inside its parent", async () => {
    const { calls, panel } = await openPanel(SHARED, { routes: { "DELETE /card/deletepivot/20": () => HttpResponse.json({ removed: false }) } });
    await userEvent.click(box(panel, "share").getByRole("button", { name: "Remover compartilhamento: Suporte" }));
    expect(await screen.findByText("Removido do board (segue dentro da tarefa pai).")).toBeInTheDocument();
    expect(calls.some((call) => call.method === "DELETE" && call.path === "/card/deletepivot/20")).toBe(true);
  });
});
