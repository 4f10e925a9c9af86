import { describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "cards"] });

describe("task pickers", () => {
  it("answers an environment's columns in order, every one or the visible ones, to its members only", async () => {
    await standIn.call("PUT", "/pipeline/hide/92", { body: { hide: 1 } });
    expect((await standIn.call("GET", "/pipeline/get-all/9")).body.pipelines.map((column) => [column.id, column.hide])).toEqual([[91, 0], [92, 1]]);
    expect((await standIn.call("GET", "/pipeline/9")).body.pipelines.map((column) => column.id)).toEqual([91]);
    expect((await standIn.call("GET", "/pipeline/get-all/11")).status).toBe(403);
  });

  it("pages the enterprise's cards the asker may see, searched by title, with their places", async () => {
    const titles = async (query, token) => {
      const { body } = await standIn.call("GET", `/card/all-card/3${query}`, { token });
      return [body.card.data.map((card) => card.title), body.card.next_page_url];
    };
    expect(await titles("")).toEqual([["Proposta comercial", "Contrato", "Revisar proposta", "Lista pessoal", "Ideias do Caio"], null]);
    expect(await titles("?search=PROPOSTA")).toEqual([["Proposta comercial", "Revisar proposta"], null]);
    const { body } = await standIn.call("GET", "/card/all-card/3?search=comercial");
    expect(body.card.data[0].card_pivots[0]).toMatchObject({ environment: { id: 9, name: "Vendas" }, column: { id: 91, name: "A fazer" } });
    for (let n = 0; n < 21; n += 1) await standIn.call("POST", "/card", { body: { uuid: `cccccccc-0000-4000-8000-0000000000${String(n).padStart(2, "0")}`, title: `Lote ${n}`, pipeline_id: 91 } });
    const first = await standIn.call("GET", "/card/all-card/3?search=lote");
    const second = await standIn.call("GET", "/card/all-card/3?search=lote&page=2");
    expect([first.body.card.data.length, first.body.card.next_page_url, second.body.card.data.length, second.body.card.next_page_url]).toEqual([20, "/card/all-card/3?page=2", 1, null]);
    expect((await standIn.call("GET", "/card/all-card/5")).status).toBe(403);
  });
});
