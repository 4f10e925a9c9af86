import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import type { ReactElement } from "react";
import { afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { EnterpriseContext, type Enterprise } from "../../core/enterprise/enterpriseContext";
import { planLimitDialog } from "../../core/planLimitDialog";
import { queryKeys } from "../../core/query/queryKeys";
import { KitFrame } from "../../kit/testing/renderKit";
import { Toaster } from "../../kit/toast";
import { listOpenActions } from "../../offline/actionEntities";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { readCardDetailFromLocal } from "../../offline/localReaders";
import { mirrorCardDetail } from "../../offline/mirrorRows";
import { offlineDb } from "../../offline/offlineDb";
import { takeHeldCardActions } from "../data/pendingOptimisticCardActions";
import { runQueue } from "../../offline/queue/runQueue";
import { enterpriseValue } from "../../settings/testing";
import { answerApi, type AnswerTable, type ApiCall } from "../../test/apiAnswers";
import type { CardDetail, CardResponsible } from "../cardRecords";
import { ResponsibleButton } from "./ResponsibleButton";
import { ResponsiblePicker } from "./ResponsiblePicker";
import { roleFormSchema } from "./responsibleRoles";
import { queueHeldResponsible, type HeldResponsible } from "./useResponsibleChanges";
import { stubCommandListDom } from "../../test/commandListDom";

const ACME = { id: 3, uuid: "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01", name: "Acme" } as Enterprise;
const SLOW = { timeout: 12_000 };
const user = (id: number, name: string) => ({ id, name, email: `${name.toLowerCase()}@example.com`, color: "#3366ff", letter: name[0] });
const PEOPLE = [user(1, "Ana"), user(2, "Bruno"), user(21, "Caio"), user(22, "Dora")];
const assigned = (...ids: number[]): CardResponsible[] => ids.map((id) => ({ id, user_id: id, user: PEOPLE.find((person) => person.id === id) }));

beforeAll(stubCommandListDom);

beforeEach(async () => {
  await clearOfflineStore();
  planLimitDialog.close();
});

afterEach(() => runQueue());

function routes(limit: number | null, more: AnswerTable = {}): AnswerTable {
  return {
    "GET /stripe/plan-details": () => HttpResponse.json({ data: { limits: [{ key: "task_assignees", limit, usage: 0 }] } }),
    "GET /permission-environment/see-permissions/9": () => HttpResponse.json({ permissions: PEOPLE.map((person) => ({ id: person.id + 900, user: person })) }),
    "GET /enterprise/all-users/3": () => HttpResponse.json({ users: PEOPLE.map((person) => ({ user: person, role: "member" })) }),
    ...more,
  };
}

function renderWith(ui: ReactElement, table: AnswerTable) {
  const calls = answerApi(table);
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <EnterpriseContext.Provider value={enterpriseValue(ACME)}>
        <KitFrame>
          {ui}
          <Toaster />
        </KitFrame>
      </EnterpriseContext.Provider>
    </QueryClientProvider>,
  );
  return { calls, client };
}

const writes = (calls: ApiCall[]) => calls.filter((call) => call.method !== "GET").map((call) => `${call.method} ${call.path}`);

async function choose(name: string) {
  await userEvent.click(await screen.findByRole("option", { name: new RegExp(name) }, SLOW));
}

describe("the panel's responsible picker", { timeout: 40_000 }, () => {
  const card = (ids: number[], fields = {}) => ({ id: 501, uuid: "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3", responsable: assigned(...ids), ...fields });

  it("with the plan's 3 responsibles reached, opens the plan-limit dialog and sends nothing", async () => {
    const { calls } = renderWith(<ResponsiblePicker card={card([1, 2, 21])} environmentId={9} isPrivate={false} editable />, routes(3));
    await waitFor(() => expect(calls.some((call) => call.path === "/stripe/plan-details")).toBe(true));
    await userEvent.click(screen.getByRole("button", { name: "Responsáveis" }));
    await choose("Dora");
    expect(planLimitDialog.getSnapshot()).toEqual({
      message: "Limite de responsáveis atingido neste plano (3 por tarefa)",
      errors: [{ type: "limit", key: "task_assignees", usage: 3, limit: 3, new: 1 }],
    });
    await act(() => runQueue());
    expect(writes(calls)).toEqual([]);
  });

  it("adds a member at once, in the picker and the cached card, and sends the queued add", async () => {
    const { calls, client } = renderWith(
      <ResponsiblePicker card={card([])} environmentId={9} isPrivate={false} editable />,
      routes(null, { "POST /responsablecard": () => HttpResponse.json({ card: { id: 501 } }) }),
    );
    client.setQueryData(queryKeys.cardDataV2("7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3"), { card: card([]) });
    expect(screen.getAllByText("Vazio").length).toBeGreaterThan(0);
    await userEvent.click(screen.getByRole("button", { name: "Responsáveis" }));
    await choose("Bruno");
    expect(await screen.findByText("Bruno", { selector: "[data-slot=responsible-pill]" })).toBeInTheDocument();
    const cached = client.getQueryData<{ card: { responsable: CardResponsible[] } }>(queryKeys.cardDataV2("7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3"));
    expect(cached?.card.responsable).toEqual([{ id: 2, user_id: 2, user: { id: 2, name: "Bruno", color: "#3366ff", letter: "B", profile_photo_path: null } }]);
    expect(await screen.findByText("Responsável alocado a tarefa com sucesso!", {}, SLOW)).toBeInTheDocument();
    expect(calls.find((call) => call.method === "POST")?.body).toEqual({ user_id: 2, card_id: 501, enterprise_id: "3" });
  });

  it.each([
    ["adding", [], "POST /responsablecard", async () => {
      await userEvent.click(screen.getByRole("button", { name: "Responsáveis" }));
      await choose("Bruno");
    }],
    ["removing", [2], "DELETE /responsablecard/501/user/2", () => userEvent.click(screen.getByRole("button", { name: "Remover responsável" }))],
  ])("%s, refused, leaves the old responsibles in the offline store, so a reload shows them", async (_, ids: number[], route: string, act: () => Promise<void>) => {
    const uuid = "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3";
    const { client } = renderWith(
      <ResponsiblePicker card={card(ids)} environmentId={9} isPrivate={false} editable />,
      routes(null, { [route]: () => HttpResponse.json({ message: "Sem permissão para este card." }, { status: 403 }) }),
    );
    client.setQueryData(queryKeys.cardDataV2(uuid), { card: card(ids) });
    mirrorCardDetail({ card: card(ids) });
    await waitFor(async () => expect(await offlineDb.cards.where("uuid").equals(uuid).count()).toBe(1));
    await act();
    expect(await screen.findByText("Sem permissão para este card.", {}, SLOW)).toBeInTheDocument();
    await waitFor(async () => expect((await listOpenActions()).length).toBe(0));
    await waitFor(async () => {
      expect(await offlineDb.cards.where("uuid").equals(uuid).first()).toMatchObject({ responsable: assigned(...ids), dirty: 0 });
      const detail = (await readCardDetailFromLocal(uuid)) as CardDetail | undefined;
      expect(detail?.card.responsable).toEqual(assigned(...ids));
    });
  });

  it("on a private task asks for the role first and sends the chosen one", async () => {
    const { calls } = renderWith(
      <ResponsiblePicker card={card([], { private: 1 })} environmentId={null} isPrivate editable />,
      routes(null, { "POST /responsablecard": () => HttpResponse.json({ card: { id: 501 } }) }),
    );
    await userEvent.click(screen.getByRole("button", { name: "Responsáveis" }));
    await choose("Bruno");
    const dialog = await screen.findByRole("dialog", { name: "Definir responsável" });
    expect(within(dialog).getByRole("radio", { name: "Visualizar" })).toBeChecked();
    await userEvent.click(within(dialog).getByRole("radio", { name: "Comentar" }));
    await userEvent.click(within(dialog).getByRole("button", { name: "Confirmar" }));
    await waitFor(() => expect(calls.find((call) => call.method === "POST")?.body).toEqual({ user_id: 2, card_id: 501, enterprise_id: "3", role: "comment" }), SLOW);
  });

  it("changes an assigned user's role in edit mode, and puts it back when refused", async () => {
    const { calls } = renderWith(
      <ResponsiblePicker card={card([], { private: 1, responsable: [{ ...assigned(2)[0], role: "view" }, ...assigned(21)] })} environmentId={null} isPrivate editable />,
      routes(null, { "PATCH /responsablecard/501/user/2": () => HttpResponse.json({ message: "Sem permissão para este card." }, { status: 403 }) }),
    );
    await userEvent.click(screen.getByRole("button", { name: "Responsáveis" }));
    await choose("Bruno");
    const dialog = await screen.findByRole("dialog", { name: "Editar cargo" });
    await userEvent.click(within(dialog).getByRole("radio", { name: /editar/i }));
    await userEvent.click(within(dialog).getByRole("button", { name: "Salvar" }));
    expect(await screen.findByText("Sem permissão para este card.", {}, SLOW)).toBeInTheDocument();
    expect(calls.find((call) => call.method === "PATCH")?.body).toEqual({ role: "edit_content" });
    expect(screen.queryByText("Não foi possível atualizar o cargo")).not.toBeInTheDocument();
  });

  it("changing a role, refused, leaves the old role in the offline store, so a reload shows it", async () => {
    const uuid = "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3";
    const before = [{ ...assigned(2)[0], role: "view" }, ...assigned(21)];
    const shown = card([], { private: 1, responsable: before });
    const { client } = renderWith(
      <ResponsiblePicker card={shown} environmentId={null} isPrivate editable />,
      routes(null, { "PATCH /responsablecard/501/user/2": () => HttpResponse.json({ message: "Sem permissão para este card." }, { status: 403 }) }),
    );
    client.setQueryData(queryKeys.cardDataV2(uuid), { card: shown });
    mirrorCardDetail({ card: shown });
    await waitFor(async () => expect(await offlineDb.cards.where("uuid").equals(uuid).count()).toBe(1));
    await userEvent.click(screen.getByRole("button", { name: "Responsáveis" }));
    await choose("Bruno");
    const dialog = await screen.findByRole("dialog", { name: "Editar cargo" });
    await userEvent.click(within(dialog).getByRole("radio", { name: /editar/i }));
    await userEvent.click(within(dialog).getByRole("button", { name: "Salvar" }));
    expect(await screen.findByText("Sem permissão para este card.", {}, SLOW)).toBeInTheDocument();
    expect(client.getQueryData<{ card: { responsable: CardResponsible[] } }>(queryKeys.cardDataV2(uuid))?.card.responsable).toEqual(before);
    await waitFor(async () => {
      expect((await offlineDb.cards.where("uuid").equals(uuid).first())?.responsable).toEqual(before);
      const detail = (await readCardDetailFromLocal(uuid)) as CardDetail | undefined;
      expect(detail?.card.responsable).toEqual(before);
    });
  });

  it("removing, refused with 422, puts the responsible back and shows the server's message", async () => {
    renderWith(
      <ResponsiblePicker card={card([2])} environmentId={9} isPrivate={false} editable />,
      routes(null, { "DELETE /responsablecard/501/user/2": () => HttpResponse.json({ message: "Usuário fora do ambiente." }, { status: 422 }) }),
    );
    await userEvent.click(screen.getByRole("button", { name: "Remover responsável" }));
    expect(screen.queryByText("Bruno", { selector: "[data-slot=responsible-pill]" })).not.toBeInTheDocument();
    expect(await screen.findByText("Usuário fora do ambiente.", {}, SLOW)).toBeInTheDocument();
    expect(screen.getByText("Bruno", { selector: "[data-slot=responsible-pill]" })).toBeInTheDocument();
  });
});

describe("the responsible button of a card being created", { timeout: 40_000 }, () => {
  it("parks the change, sends nothing, and sends it once the card has its id", async () => {
    const temporaryId = 1767225600000.5;
    const { calls } = renderWith(
      <ResponsibleButton card={{ id: temporaryId, responsable: [] }} environmentId={9} />,
      routes(null, { "POST /responsablecard": () => HttpResponse.json({ card: { id: 777 } }) }),
    );
    await userEvent.click(screen.getByRole("button", { name: "Responsáveis" }));
    await choose("Bruno");
    await waitFor(() => expect(within(screen.getByRole("button", { name: "Responsáveis" })).getByRole("img", { name: "Bruno" })).toBeInTheDocument());
    await act(() => runQueue());
    expect(writes(calls)).toEqual([]);
    const held = takeHeldCardActions(String(temporaryId));
    expect(held).toEqual([{ kind: "responsible", userId: 2, action: "add" }]);
    await (await queueHeldResponsible(777, 3, held[0] as HeldResponsible)).outcome;
    expect(calls.find((call) => call.method === "POST")?.body).toEqual({ user_id: 2, card_id: 777, enterprise_id: "3" });
  });
});

it.each([
  ["edit_content", true],
  ["comment", true],
  ["view", true],
  ["owner", false],
  ["", false],
])("the role form takes %j: %s", (role, accepted) => expect(roleFormSchema.safeParse({ role }).success).toBe(accepted));
