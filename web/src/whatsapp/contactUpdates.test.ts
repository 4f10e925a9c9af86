import { QueryClient } from "@tanstack/react-query";
import { describe, expect, it } from "vitest";
import { applyContactUpdate } from "./contactUpdates";

function cacheWith(contacts: unknown) {
  const queryClient = new QueryClient();
  queryClient.setQueryData(["whatsapp", "contacts"], contacts);
  queryClient.setQueryData(["whatsapp", "card-messages", 5], { pages: [{ data: { contact: { id: 7, name: "Old", phone: "+55 (11) 9999-0000" } } }] });
  return queryClient;
}

describe("wp.contact.updated", () => {
  it("renames the contact matched by id or by the digits of its phone", () => {
    const queryClient = cacheWith({ data: [{ id: 1, name: "A", phone: "11 99990000" }, { id: 2, name: "B", phone: "" }] });
    applyContactUpdate(queryClient, { id: 99, name: "Novo", phone: "+55 11 9999-0000" });
    expect(queryClient.getQueryData(["whatsapp", "contacts"])).toEqual({
      data: [{ id: 1, name: "A", phone: "11 99990000" }, { id: 2, name: "B", phone: "" }],
    });
    applyContactUpdate(queryClient, { id: 2, name: "Bia" });
    applyContactUpdate(queryClient, { name: "Ana", phone: "5511 9999-0000" });
    expect(queryClient.getQueryData<{ data: { name: string }[] }>(["whatsapp", "contacts"])?.data.map((c) => c.name)).toEqual(["A", "Bia"]);
    expect(queryClient.getQueryData(["whatsapp", "card-messages", 5])).toEqual({
      pages: [{ data: { contact: { id: 7, name: "Ana", phone: "+55 (11) 9999-0000" } } }],
    });
  });

  it("renames no contact without a phone when the event has none", () => {
    const queryClient = cacheWith([{ id: 1, name: "A" }, { id: 2, name: "B", phone: null }]);
    applyContactUpdate(queryClient, { id: 3, name: "X", phone: "" });
    expect(queryClient.getQueryData(["whatsapp", "contacts"])).toEqual([{ id: 1, name: "A" }, { id: 2, name: "B", phone: null }]);
  });
});
