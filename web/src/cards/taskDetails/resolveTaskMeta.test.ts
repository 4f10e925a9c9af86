import { describe, expect, it } from "vitest";
import type { Environment } from "../../core/currentEnvironment/environment";
import { alignEnvironment } from "./resolveTaskMeta";

const selected = { id: 9, uuid: "vendas", name: "Vendas", card_painel_size: "sidebar", user_permission: { role_environment: "view" } } as Environment;
const cardVendas = { id: 9, uuid: "vendas", name: "Vendas (card)", user_permission: { role_environment: "edit" } };
const cardSuporte = { id: 10, uuid: "suporte", name: "Suporte", user_permission: { role_environment: "edit" } };

describe("the selected environment following the opened card", () => {
  it("merges the card's copy into the same environment, taking its access", () => {
    expect(alignEnvironment(selected, cardVendas, "vendas")).toEqual({
      kind: "merge",
      environment: expect.objectContaining({ id: 9, name: "Vendas (card)", card_painel_size: "sidebar", user_permission: { role_environment: "edit" } }),
    });
  });

  it.each([
    ["keeps another environment the address names", selected, cardSuporte, "vendas", "keep"],
    ["selects the card's environment when the address names it", selected, cardSuporte, "suporte", "select"],
    ["selects the card's environment when the address names none", null, cardSuporte, null, "select"],
    ["keeps the selection for a card without a selectable environment", selected, null, null, "keep"],
  ])("%s", (_case, current, card, addressed, kind) => {
    expect(alignEnvironment(current, card, addressed).kind).toBe(kind);
  });
});
