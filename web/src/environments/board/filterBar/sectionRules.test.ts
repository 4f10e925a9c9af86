import { describe, expect, it } from "vitest";
import { chooseSort, choosePreset, offeredPresets, pickMultiSelect, pickMultiUser, presetBounds, rankEntry, showsAllLabel } from "./sectionRules";

const NOW = new Date(2025, 5, 18, 10); // Wednesday 18 June 2025

describe("filter section rules", () => {
  it.each([
    ["tags: no_tags replaces two tags", "tags", ["1", "2"], "no_tags", 3, false, ["no_tags"]],
    ["tags: a tag drops no_tags", "tags", ["no_tags"], "1", 3, false, ["1"]],
    ["tags: no_tags again clears it", "tags", ["no_tags"], "no_tags", 3, false, []],
    ["another key keeps a value called no_tags", "status", ["no_tags"], "1", 3, false, ["no_tags", "1"]],
    ["picking a chosen option drops it", "priority", ["Alta", "Baixa"], "Alta", 4, false, ["Baixa"]],
    ["allAsEmpty: choosing every option stores none", "priority", ["Alta", "Baixa", "Média"], "Urgente", 4, true, []],
    ["without allAsEmpty every option stays", "priority", ["Alta", "Baixa", "Média"], "Urgente", 4, false, ["Alta", "Baixa", "Média", "Urgente"]],
  ])("multi-select: %s", (_case, key, chosen, picked, count, allAsEmpty, expected) => {
    expect(pickMultiSelect(key, chosen, picked, count, allAsEmpty)).toEqual(expected);
  });

  it.each([
    [[], true],
    [["a"], false],
    [["a", "b", "c"], true],
  ])("shows the all label on the trigger for %j of 3 options: %s", (chosen, shown) => {
    expect(showsAllLabel(chosen, 3)).toBe(shown);
  });

  it.each([
    ["none alone", ["1", "2"], "none", ["none"]],
    ["none again clears everything", ["none"], "none", []],
    ["a user drops none", ["none"], "4", ["4"]],
    ["a chosen user is dropped", ["4", "5"], "4", ["5"]],
  ])("multi-user: %s", (_case, chosen, picked, expected) => {
    expect(pickMultiUser(chosen, picked)).toEqual(expected);
  });

  it.each([
    ["all", "Todos os membros", "", 3],
    ["all", "Todos os membros", "tod", 3],
    ["all", "Todos os membros", "membros", 2],
    ["all", "Todos os membros", "ana", 0],
    ["user", "Ana Souza", "", 2],
    ["user", "Ana Souza", "an", 2],
    ["user", "Ana Souza", "souza", 1],
    ["user", "Ana Souza", "bia", 0],
    ["none", "Sem responsável", "", 1],
    ["none", "Sem responsável", "sem", 2],
    ["none", "Sem responsável", "respons", 1],
    ["none", "Sem responsável", "ana", 0],
  ] as const)("ranks %s %s for %j as %i", (kind, label, text, rank) => {
    expect(rankEntry(kind, label, text)).toBe(rank);
  });

  it("leaves the future presets out with disableFuture and ends a preset today", () => {
    expect(offeredPresets(true)).not.toEqual(expect.arrayContaining(["next_7_days"]));
    expect(offeredPresets(true)).toEqual(expect.not.arrayContaining(["next_15_days", "next_30_days", "next_month"]));
    expect(offeredPresets(false)).toContain("next_7_days");
    expect(presetBounds("last_7_days", true, NOW)).toEqual({ from: "2025-06-12", to: "2025-06-18" });
    expect(presetBounds("this_month", true, NOW)).toEqual({ from: "2025-06-01", to: "2025-06-18" });
    expect(presetBounds("this_month", false, NOW)).toEqual({ from: "2025-06-01", to: "2025-06-30" });
  });

  it("clears a range when its active preset is chosen again", () => {
    expect(choosePreset("today", { from: "2025-06-18", to: "2025-06-18" }, false, NOW)).toEqual({ from: "", to: "" });
    expect(choosePreset("today", { from: "2025-06-01", to: "2025-06-18" }, false, NOW)).toEqual({ from: "2025-06-18", to: "2025-06-18" });
  });

  it.each([
    ["the active option returns to the default", { order: "desc", sortBy: "created_at" }, { order: "asc", sortBy: "sort" }, { order: "asc", sortBy: "sort" }],
    ["without defaults it empties", { order: "desc", sortBy: "created_at" }, {}, { order: "", sortBy: "" }],
    ["another option sets its own", { order: "asc", sortBy: "sort" }, { order: "asc", sortBy: "sort" }, { order: "desc", sortBy: "created_at" }],
  ])("sort: %s", (_case, current, defaults, expected) => {
    expect(chooseSort({ key: "d", label: "Data ↓", order: "desc", sortBy: "created_at" }, current, defaults)).toEqual(expected);
  });
});
