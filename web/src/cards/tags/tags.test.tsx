import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { queryKeys } from "../../core/query/queryKeys";
import { KitFrame } from "../../kit/testing/renderKit";
import { Toaster } from "../../kit/toast";
import { listOpenActions } from "../../offline/actionEntities";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { readCardDetailFromLocal } from "../../offline/localReaders";
import { mirrorCardDetail } from "../../offline/mirrorRows";
import { offlineDb } from "../../offline/offlineDb";
import { runQueue } from "../../offline/queue/runQueue";
import { answerApi, type AnswerTable, type ApiCall } from "../../test/apiAnswers";
import { stubCommandListDom } from "../../test/commandListDom";
import { onCardEvent } from "../cardWindowEvents";
import type { CardDetail, CardTag } from "../cardRecords";
import { LABEL_PALETTE } from "../labelPalette";
import { enterAction, shownAssignments, type EnvironmentTag } from "./tagAssignments";
import { TagEditor } from "./TagEditor";

beforeAll(stubCommandListDom);

beforeEach(async () => {
  await clearOfflineStore();
});

afterEach(() => runQueue());

const SLOW = { timeout: 12_000 };
const TAGS: EnvironmentTag[] = [
  { id: 31, name: "Urgente", color: "#d32f2f" },
  { id: 32, name: "Cliente", color: "#1976d2" },
];
const CARD = { id: 501, uuid: "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3", label_cards_active: [] as CardTag[] };
const BOARD = (card = CARD) => ({ pipelines: [{ id: 91, cards: [{ id: 9001, card_id: 501, card: { ...card } }] }] });

describe("what Enter does", () => {
  it.each([
    ["the exact name in another case adds that tag", "  urgente ", { kind: "add", tag: TAGS[0] }],
    ["a text a tag name contains does nothing", "urg", { kind: "none" }],
    ["a text no tag holds creates it", "Fornecedor", { kind: "create", name: "Fornecedor" }],
    ["blank does nothing", "   ", { kind: "none" }],
  ])("%s", (_, typed, expected) => expect(enterAction(typed, TAGS)).toEqual(expected));

  it("shows each tag once, the first assignment winning, and only tags with a name and a colour", () => {
    const list = [
      { id: 1, label_card_id: 31, label_card: { id: 31, name: "Urgente", color: "#d32f2f" } },
      { id: 2, label_card_id: 31, label_card: { id: 31, name: "Urgente", color: "#000000" } },
      { id: 3, label_card_id: 33, label_card: { id: 33, name: "", color: "#000000" } },
      { id: 4, label_card_id: 34, label_card: null },
    ];
    expect(shownAssignments(list).map((assignment) => assignment.id)).toEqual([1]);
  });
});

describe("the tag editor", { timeout: 40_000 }, () => {
  function renderEditor(routes: AnswerTable, assigned: CardTag[] = []) {
    const calls = answerApi({ "GET /labels-card/9": () => HttpResponse.json({ tags: TAGS }), ...routes });
    const client = new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: Infinity } } });
    const card = { ...CARD, label_cards_active: assigned };
    client.setQueryData(queryKeys.environmentBoard(9), BOARD(card));
    client.setQueryData(queryKeys.cardDataV2(CARD.uuid), { card: { ...card } });
    render(
      <QueryClientProvider client={client}>
        <KitFrame>
          <TagEditor card={card} environmentId={9} editable />
          <Toaster />
        </KitFrame>
      </QueryClientProvider>,
    );
    return { calls, client };
  }

  const boardTags = (client: QueryClient) =>
    (client.getQueryData(queryKeys.environmentBoard(9)) as ReturnType<typeof BOARD>).pipelines[0].cards[0].card.label_cards_active;
  const posts = (calls: ApiCall[], path: string) => calls.filter((call) => call.method === "POST" && call.path === path);

  async function chooseTag(name: RegExp) {
    await userEvent.click(screen.getByRole("button", { name: "Etiquetas" }));
    await userEvent.click(await screen.findByRole("option", { name }, SLOW));
  }

  async function typeAndEnter(text: string) {
    await userEvent.click(screen.getByRole("button", { name: "Etiquetas" }));
    const input = await screen.findByPlaceholderText("ENTER para cadastrar uma tag...");
    await screen.findByRole("option", { name: /Urgente/ }, SLOW);
    await userEvent.type(input, `${text}{Enter}`);
  }

  it("assigns the tag named in another case instead of creating a duplicate", async () => {
    const { calls } = renderEditor({ "POST /label-card-active": () => HttpResponse.json({ data: { id: 901, label_card_id: 31 } }) });
    await typeAndEnter("URGENTE");
    expect(await screen.findByText("Tag ativada com sucesso!", {}, SLOW)).toBeInTheDocument();
    expect(posts(calls, "/label-card-active").map((call) => call.body)).toEqual([{ label_card_id: 31, card_id: 501, active: 1 }]);
    expect(posts(calls, "/label-card")).toEqual([]);
  });

  it("does nothing on Enter for a text a tag name contains", async () => {
    const { calls } = renderEditor({});
    await typeAndEnter("urg");
    await runQueue();
    expect(calls.filter((call) => call.method !== "GET")).toEqual([]);
  });

  it("creates a tag with a palette colour and assigns it, shown at once on the board", async () => {
    const { calls, client } = renderEditor({
      "POST /label-card": ({ body }) => HttpResponse.json({ data: { id: 40, ...(body as object) } }),
      "POST /label-card-active": () => HttpResponse.json({ data: { id: 902, label_card_id: 40 } }),
    });
    await typeAndEnter("Fornecedor");
    expect(await screen.findByText("Fornecedor")).toBeInTheDocument();
    expect(boardTags(client)).toEqual([expect.objectContaining({ label_card: expect.objectContaining({ name: "Fornecedor" }) })]);
    expect(await screen.findByText("Etiqueta criada e ativada com sucesso!", {}, SLOW)).toBeInTheDocument();
    const [created] = posts(calls, "/label-card");
    expect(created.body).toEqual({ name: "Fornecedor", color: expect.any(String), environment_id: 9, sort: 0 });
    expect(LABEL_PALETTE).toContain((created.body as { color: string }).color);
    expect(posts(calls, "/label-card-active").map((call) => call.body)).toEqual([{ label_card_id: 40, card_id: 501, active: 1 }]);
    expect(boardTags(client)).toEqual([{ id: 902, label_card_id: 40, label_card: { id: 40, name: "Fornecedor", color: (created.body as { color: string }).color } }]);
  });

  it.each([
    ["an assignment", { "POST /label-card-active": () => HttpResponse.json({ message: "Sem permissão para este card." }, { status: 403 }) }, () => chooseTag(/Cliente/)],
    ["a new tag", { "POST /label-card": () => HttpResponse.json({ message: "Sem permissão para este card." }, { status: 403 }) }, () => typeAndEnter("Fornecedor")],
  ])("refused, %s leaves the offline store with the old tags, so a reload shows them", async (_, routes: AnswerTable, act: () => Promise<void>) => {
    const assigned = [{ id: 880, label_card_id: 31, label_card: TAGS[0] }];
    renderEditor(routes, assigned);
    mirrorCardDetail({ card: { ...CARD, label_cards_active: assigned } });
    await waitFor(async () => expect(await offlineDb.cards.where("uuid").equals(CARD.uuid).count()).toBe(1));
    await act();
    expect(await screen.findByText("Sem permissão para este card.", {}, SLOW)).toBeInTheDocument();
    await waitFor(async () => expect((await listOpenActions()).length).toBe(0));
    await waitFor(async () => {
      expect(await offlineDb.cards.where("uuid").equals(CARD.uuid).first()).toMatchObject({ label_cards_active: assigned, dirty: 0 });
      const detail = (await readCardDetailFromLocal(CARD.uuid)) as CardDetail | undefined;
      expect(detail?.card.label_cards_active).toEqual(assigned);
    });
  });

  it("refused, takes the tag back everywhere and raises card-updated again", async () => {
    const events: unknown[] = [];
    const stop = onCardEvent("card-updated", (detail) => events.push(detail.label_cards_active));
    const { client } = renderEditor({ "POST /label-card-active": () => HttpResponse.json({ message: "Sem permissão para este card." }, { status: 403 }) });
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    await userEvent.click(screen.getByRole("button", { name: "Etiquetas" }));
    await userEvent.click(await screen.findByRole("option", { name: /Cliente/ }, SLOW));
    expect(await screen.findByText("Sem permissão para este card.", {}, SLOW)).toBeInTheDocument();
    await waitFor(() => expect(boardTags(client)).toEqual([]));
    expect(events).toEqual([[expect.objectContaining({ label_card_id: 32 })], []]);
    expect(screen.queryByText("Cliente", { selector: "[data-slot=name-badge] *" })).not.toBeInTheDocument();
    stop();
  });
});
