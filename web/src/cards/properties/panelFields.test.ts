import { ptBR, enUS } from "date-fns/locale";
import { describe, expect, it } from "vitest";
import type { Card } from "../cardRecords";
import { blockDate, cardBuffers, dueBoxText, panelSaveBody, phoneSendable, standardFieldsCount, customFieldsCount, type PanelBuffers } from "./panelFields";

const CARD: Card = { id: 7, uuid: "u-7", title: "Proposta", email: "ana@acme.com", phone: "5511987654321", description: "Texto", priority: "Alta", due_start: null, due_end: null, pipeline_id: 91 };
const edited = (change: Partial<PanelBuffers>): PanelBuffers => ({ ...cardBuffers(CARD), ...change });

describe("what a save sends", () => {
  it.each([
    ["only the priority", { priority: "Baixa" }, {}, { priority: "Baixa" }],
    ["a cleared priority as the empty text", { priority: "" }, {}, { priority: "" }],
    ["only the e-mail", { email: "bruno@acme.com" }, {}, { email: "bruno@acme.com" }],
    ["an emptied phone", { phone: "" }, {}, { phone: "" }],
    ["a phone of 10 national digits, as its digits", { phone: "+551133334444" }, {}, { phone: "551133334444" }],
    ["the name typed for this card", { name: "Nova" }, {}, { title: "Nova" }],
    ["a new column only when it differs", {}, { pipelineId: 92 }, { pipelineId: 92 }],
    ["mentions with a changed description, as user ids", { description: "Oi @[Bruno](User:2)" }, { mentions: [{ type: "mention" as const, value: "Bruno", user_id: 2, id: "m1" }] }, { description: "Oi @[Bruno](User:2)", mentions: [2] }],
    [
      "the dates with the per-day list to refresh",
      {},
      { dates: { dueDate: "2026-03-01 09:00:00", dueEnd: "2026-03-02 18:00:00" } },
      { dueDate: "2026-03-01 09:00:00", dueEnd: "2026-03-02 18:00:00", invalidateQueryKeys: [["cards-per-day"]] },
    ],
  ])("%s", (_case, change, extra, expected) => {
    expect(panelSaveBody(CARD, edited(change), extra, 1)).toEqual({ userId: 1, ...expected });
  });

  it.each([
    ["nothing changed", {}, {}],
    ["a phone of 9 typed digits", { phone: "+55123456789" }, {}],
    ["a blank name", { name: "   " }, {}],
    ["the current column", {}, { pipelineId: 91 }],
    ["mentions without a description change", {}, { mentions: [{ type: "mention" as const, value: "Bruno", user_id: 2, id: "m1" }] }],
  ])("nothing for %s", (_case, change, extra) => {
    expect(panelSaveBody(CARD, edited(change), extra, 1)).toBeNull();
  });

  it("leaves out the name typed for another card", () => {
    expect(panelSaveBody(CARD, { ...edited({ name: "De outro" }), cardId: 8 }, {}, 1)).toBeNull();
  });

  it("counts typed digits, not the country code, for the phone rule", () => {
    expect([phoneSendable(""), phoneSendable("+55123456789"), phoneSendable("+551234567890")]).toEqual([true, false, true]);
  });
});

describe("the group counters", () => {
  it("counts environment and share in the standard group and the tags row in the custom one", () => {
    expect(standardFieldsCount({ responsibles: false, email: false, phone: false, description: false })).toBe(2);
    expect(standardFieldsCount({ responsibles: true, email: true, phone: false, description: true })).toBe(5);
    expect([customFieldsCount(0, false), customFieldsCount(3, true)]).toEqual([0, 4]);
  });
});

describe("the panel's dates", () => {
  it.each([
    ["2026-03-05T14:30:00.000000Z", ptBR, /^0[56] mar$/],
    ["2026-03-05 10:00:00", enUS, /^05 Mar$/],
    ["05/03/2026", ptBR, /^05 mar$/],
    ["ontem", ptBR, /^—$/],
    [null, ptBR, /^—$/],
  ])("%s", (text, locale, expected) => {
    expect(blockDate(text, locale)).toMatch(expected);
  });

  it("writes the due box with the time only when the start has one", () => {
    const at = (text: string) => new Date(text);
    expect(dueBoxText(at("2026-03-05T09:30:00"), at("2026-03-05T09:30:00"))).toBe("05/03 09:30");
    expect(dueBoxText(at("2026-03-05T00:00:00"), at("2026-03-05T23:59:00"))).toBe("05/03");
    expect(dueBoxText(at("2026-03-05T00:00:00"), at("2026-03-07T23:59:00"))).toBe("05/03 – 07/03");
    expect(dueBoxText(null, null)).toBe("—");
  });
});
