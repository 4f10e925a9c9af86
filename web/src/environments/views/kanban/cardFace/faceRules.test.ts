import { beforeEach, describe, expect, it } from "vitest";
import type { Environment } from "../../../../core/currentEnvironment/environment";
import { FACE_ELEMENTS, faceFields, facePriority, formatStamp, hasRichContent, isElementVisible } from "./faceRules";

const environment = (fields: Partial<Environment> = {}) => ({ id: 9, uuid: "e", name: "Vendas", card_painel_size: "sidebar", ...fields }) as Environment;

describe("which native elements a face shows", () => {
  beforeEach(() => localStorage.clear());

  it.each([
    ["nothing said", environment(), {}, null, true],
    ["the view's value false", environment(), { priority: false }, null, false],
    ["the view's value true over a hidden mark", environment(), { priority: true }, "hidden", true],
    ["a hidden mark without a view value", environment(), {}, "hidden", false],
    ["a native field for the details only", environment({ fields: { native_fields: [{ key: "priority", label: "P", view_option: "DETAIL" }] } }), { priority: true }, null, false],
    ["a field visibility entry for the card", environment({ fields_visibility: [{ field: "priority", view_option: "CARD" }] }), {}, null, true],
    ["a field visibility entry for nowhere", environment({ fields_visibility: [{ field: "priority", view_option: "NONE" }] }), {}, null, false],
  ])("priority with %s: %s", (_case, env, visibility, mark, shown) => {
    if (mark) localStorage.setItem("visibilityy_9_priority", mark);
    expect(isElementVisible(FACE_ELEMENTS.priority, env, visibility)).toBe(shown);
  });

  it("reads the conclusion date by the due-date field, so a due date for the details hides it", () => {
    const env = environment({ fields: { native_fields: [{ key: "due_start", label: "Data", view_option: "DETAIL" }] } });
    expect([isElementVisible(FACE_ELEMENTS.conclusion, env, {}), isElementVisible(FACE_ELEMENTS.created, env, {})]).toEqual([false, true]);
  });
});

describe("face values", () => {
  it.each([
    ["2026-03-04T15:07:00.123456Z", /^04\/03\/2026( \d\d:\d\d)?$/],
    ["2026-03-04 00:00:00", /^04\/03\/2026$/],
    ["2026-03-04 09:30:00", /^04\/03\/2026 09:30$/],
    ["tomorrow", /^$/],
    [null, /^$/],
  ])("stamp %j", (stamp, shown) => {
    expect(formatStamp(stamp)).toMatch(shown);
  });

  it.each([
    ["HIGH", "High"],
    ["Alta", "High"],
    ["média", "Medium"],
    ["MEDIUM", "Medium"],
    ["low", "Low"],
    ["Urgente", "Urgent"],
    ["Crítica", null],
    [null, null],
  ])("priority %j", (priority, key) => {
    expect(facePriority(priority)).toBe(key);
  });

  it.each([
    ["plain text", "  nota  ", true],
    ["blank text", "   ", false],
    ["an empty document", JSON.stringify({ type: "doc", content: [{ type: "paragraph", content: [] }] }), false],
    ["a document with text", JSON.stringify({ type: "doc", content: [{ type: "paragraph", content: [{ type: "text", text: "oi" }] }] }), true],
    ["a document with an image only", JSON.stringify([{ type: "img", children: [] }]), true],
    ["an unparsable text", "{oops", true],
  ])("rich text with %s: %s", (_case, value, has) => {
    expect(hasRichContent(value)).toBe(has);
  });
});

describe("custom-field condensation", () => {
  const input = (fields: Record<string, unknown>) => ({ type: "text", value: "v", ...fields });

  it("skips hidden and switched-off fields, files and empty values; a repeat replaces the first in place", () => {
    const shown = faceFields(
      [
        input({ input_card_id: 1, name: "A", sort: 1 }),
        input({ input_card_id: 2, name: "Oculto", hide: 1 }),
        input({ input_card_id: 3, name: "Desligado" }),
        input({ input_card_id: 4, name: "Arquivo", type: "file" }),
        input({ input_card_id: 5, name: "Vazio", value: " null " }),
        input({ input_card_id: 1, name: "A", value: "again", sort: 1 }),
        input({ input_card_id: 6, name: "Dentro", input: { hide: 1 } }),
      ],
      { input_3: false },
    );
    expect(shown.map((field) => [field.name, field.value])).toEqual([["A", "again"]]);
  });

  it("orders by sort, then type rank, then name, then position", () => {
    const shown = faceFields(
      [
        input({ name: "zeta", type: "number", sort: 5 }),
        input({ name: "beta", type: "text", sort: 5 }),
        input({ name: "Alfa", type: "text", sort: 5 }),
        input({ name: "cor", type: "color", value: "#fff", sort: 5 }),
        input({ name: "primeiro", sort: 1 }),
        input({ name: "sem ordem", input_card_id: 99 }),
      ],
      {},
    );
    expect(shown.map((field) => field.name)).toEqual(["primeiro", "cor", "Alfa", "beta", "zeta", "sem ordem"]);
  });
});
