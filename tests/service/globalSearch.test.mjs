import { describe, expect, it } from "vitest";
import { ACME, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "cards", "chats", "notes"] });

const search = async (query = "") => (await standIn.call("GET", `/card/global-search${query}`, { enterprise: ACME })).body.data;

describe("the global search", () => {
  it("finds what contains the text in every kind, each with where it lives", async () => {
    const data = await search("?q=PROPOSTA");
    expect(data.cards).toEqual([
      { id: 503, uuid: expect.any(String), title: "Revisar proposta", type: "card", environment: expect.objectContaining({ id: 9, name: "Vendas" }), pipeline: { name: "A fazer" } },
      expect.objectContaining({ id: 501, title: "Proposta comercial" }),
    ]);
    expect((await search("?q=contrato")).conversas.data).toEqual([expect.objectContaining({ content: "Fechamos o contrato hoje?", chat: expect.objectContaining({ id: 12 }), sender: expect.objectContaining({ name: "Bruno Lima" }) })]);
    expect((await search("?q=acme")).notas).toEqual([expect.objectContaining({ id: 9002, card: null, folder: { name: "Clientes", icon: "🤝" } })]);
  });

  it("lists the private tasks the user sees, marked, and no card of another's environment", async () => {
    expect((await search("?q=pessoal")).cards).toEqual([expect.objectContaining({ id: 601, type: "privado", environment: null })]);
    expect((await search("?q=or%C3%A7amento")).cards).toEqual([]);
  });

  it.each([
    ["?type=chats&q=bruno", { chats: [12] }],
    ["?type=cards&q=i", { cards: [602, 601, 503, 501] }],
    ["?type=cards&q=i&created_by_me=true", { cards: [601, 503, 501] }],
    ["?type=cards&q=i&assigned_to_me=true", { cards: [602] }],
    ["?type=notas&q=pauta", { notas: [] }],
    ["?type=notas&created_by_me=true", { notas: [9005, 9004, 9003, 9002, 9001] }],
  ])("honours %s", async (query, ids) => {
    const data = await search(query);
    const found = { cards: data.cards, chats: data.chats, conversas: data.conversas.data ?? data.conversas, notas: data.notas };
    const expected = { cards: [], chats: [], conversas: [], notas: [], ...ids };
    expect(Object.fromEntries(Object.entries(found).map(([kind, list]) => [kind, list.map((item) => item.id ?? item.message_id)]))).toEqual(expected);
  });

  it("refuses another enterprise's member and an unknown type", async () => {
    expect((await standIn.call("GET", "/card/global-search", { enterprise: "unknown" })).status).toBe(404);
    expect((await standIn.call("GET", "/card/global-search?type=users", { enterprise: ACME })).status).toBe(422);
  });
});
