import { describe, expect, it } from "vitest";
import type { Environment } from "../../core/currentEnvironment/environment";
import { fieldVisibility, isShownInDetails, nextVisibility } from "./fieldVisibilityRows";

const environment = {
  id: 9,
  uuid: "e",
  name: "Vendas",
  card_painel_size: "sidebar",
  fields: { custom_fields: [{ key: "custom_7", label: "Valor", view_option: "CARD" }] },
  fields_visibility: [{ field: "due_start", view_option: "NONE" }],
} as Environment;

const levels: Record<string, string> = { "priority@2": "DETAIL" };
const atLevel = (field: string, level?: string | null) => levels[`${field}@${level}`];

describe("field visibility in the task details", () => {
  it.each([
    ["the level's value first", "priority", "DETAIL"],
    ["a custom field's view option", "custom_7", "CARD"],
    ["a native field under its environment name (date is due_start)", "date", "NONE"],
    ["both sides for a field nothing names", "email", "BOTH"],
  ])("reads %s", (_case, key, expected) => {
    expect(fieldVisibility(environment, atLevel, key, "2")).toBe(expected);
  });

  it.each([
    ["BOTH", "CARD", true],
    ["CARD", "BOTH", false],
    ["NONE", "DETAIL", false],
    ["DETAIL", "NONE", true],
  ])("flips %s to %s (shown in details before: %s)", (current, next, shown) => {
    expect(nextVisibility(current)).toBe(next);
    expect(isShownInDetails(current)).toBe(shown);
  });
});
