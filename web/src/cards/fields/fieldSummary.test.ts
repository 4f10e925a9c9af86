import { describe, expect, it } from "vitest";
import { letterColour } from "../../kit/colour/palette";
import type { CustomField, CustomFieldValue } from "../cardRecords";
import { boardInputs, displayColour, displayValue, type FieldDisplaySource } from "./fieldSummary";

const NBSP = /\u00a0/g;
const shown = (source: FieldDisplaySource, language = "pt-BR") => displayValue(source, language).replace(NBSP, " ");

describe("display values", () => {
  it.each<[string, FieldDisplaySource, string]>([
    ["a stored value wins", { type: "select", value: " Done ", option_select: { content: "x" } }, "Done"],
    ["relation title", { type: "relatition", relation_card: { title: "Parent" }, content: "null" }, "Parent"],
    ["relation falls back to content", { type: "relation", content: " 12 " }, "12"],
    ["select option", { type: "select", option_select_content: "Yes" }, "Yes"],
    ["people", { type: "people", people: [{ name: "Ana" }, { name: "" }, { name: "Bruno" }] }, "Ana, Bruno"],
    ["poll votes", { type: "poll", options: [{ content: "A", votes: 2 }, { content: "B", votes: 0 }, { content: "C", votes: 1 }] }, "A (2), C (1)"],
    ["poll total", { type: "poll", options: [{ content: "A", votes: 0 }], total_votes: 4 }, "4"],
    ["poll without votes", { type: "poll", options: [], total_votes: 0 }, ""],
    ["labels", { type: "label", labels: [{ content: "x" }, { content: "y" }] }, "x, y"],
    ["BRL", { type: "currency", content: "123456", currency_code: "BRL" }, "R$ 1.234,56"],
    ["USD by default", { type: "currency", content: "500" }, "US$ 5,00"],
    ["no decimals in JPY", { type: "currency", content: "500", currency_code: "JPY" }, "JP¥ 500"],
    ["a code the formatter refuses", { type: "currency", content: "1234", currency_code: "ZZ1" }, "ZZ1 12.34"],
    ["empty currency", { type: "currency", content: "null" }, ""],
    ["text", { type: "text", content: "  hi " }, "hi"],
    ["empty text", { type: "text", content: "null" }, ""],
  ])("%s", (_name, source, value) => expect(shown(source)).toBe(value));

  it("formats in the page language", () => {
    expect(shown({ type: "currency", content: "123456", currency_code: "BRL" }, "en")).toBe("R$1,234.56");
  });

  it.each<[string, FieldDisplaySource, string | undefined]>([
    ["label: the first label", { type: "label", labels: [{ color: "#111111" }, { color: "#222222" }] }, "#111111"],
    ["select: the field's colour first", { type: "select", color: "#333333", option_select: { color: "#444444" } }, "#333333"],
    ["select: the option's colour", { type: "select", option_select: { color: "#444444" } }, "#444444"],
    ["relation: the value's letter", { type: "relation", relation_card: { title: "maria" } }, letterColour("m")],
    ["text: none", { type: "text", content: "x", color: "#555555" }, undefined],
  ])("colour, %s", (_name, source, colour) => expect(displayColour(source)).toBe(colour));
});

describe("board summary", () => {
  it("summarises a card's value rows per field, in field order, leaving out empty fields", () => {
    const fields: CustomField[] = [
      { id: 2, name: " Voto ", type: "poll", sort: 2, option_selects: [{ id: 21, content: "Sim" }, { id: 22, content: "Não" }] },
      { id: 1, name: "Etiquetas", type: "label", sort: 1, option_selects: [{ id: 11, content: "Novo", color: "#00ff00" }] },
      { id: 3, name: "Notas", type: "text", sort: 3 },
      { id: 4, name: "Quem", type: "people", sort: 4 },
    ];
    const values: CustomFieldValue[] = [
      { input_card_id: 2, option_select_id: 21 },
      { input_card_id: 2, option_select_id: 21 },
      { input_card_id: 1, option_select_id: 11, content: "null" },
      { input_card_id: 3, content: "null" },
      { input_card_id: 4, people_user: { name: "Ana" }, files: [] },
    ];
    expect(boardInputs(fields, values, "pt-BR")).toEqual([
      { name: "Etiquetas", type: "label", value: "Novo", input_card_id: 1, sort: 1, color: "#00ff00" },
      { name: "Voto", type: "poll", value: "Sim (2)", input_card_id: 2, sort: 2 },
      { name: "Quem", type: "people", value: "Ana", input_card_id: 4, sort: 4 },
    ]);
  });
});
