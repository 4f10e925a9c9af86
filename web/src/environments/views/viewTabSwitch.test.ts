import { describe, expect, it } from "vitest";
import { keptFiltersKey, tabSwitchQuery, type SwitchedView } from "./viewTabSwitch";

const KANBAN: SwitchedView = { id: 11, type: "kanban" };
const LIST: SwitchedView = { id: 12, type: "list" };
const CHART: SwitchedView = { id: 13, type: "graph" };

const entries = (query: string) => [...new URLSearchParams(query).entries()];

describe("a tab switch", () => {
  it("keeps each view's filters apart and gives them back on its return, other parameters staying", () => {
    // Each step: the view left with the address it showed, the view opened and the address it opens with.
    const steps: [string, SwitchedView | null, string, SwitchedView | null, string][] = [
      ["kanban to list", KANBAN, "board_status=pending&board_tags=1,2&card=abc", LIST, "card=abc"],
      ["list to kanban", LIST, "card=abc&listkanban_search=ata&listkanban_order=desc", KANBAN, "card=abc&board_status=pending&board_tags=1,2"],
      ["kanban to list again", KANBAN, "card=abc&board_status=pending&board_tags=1,2", LIST, "card=abc&listkanban_search=ata&listkanban_order=desc"],
      ["list to the chart, which keeps no URL filters", LIST, "card=abc&listkanban_search=ata&listkanban_order=desc", CHART, "card=abc"],
      ["chart to kanban", CHART, "card=abc&board_status=completed", KANBAN, "card=abc&board_status=pending&board_tags=1,2"],
      ["kanban, its filters cleared, to the inbox", KANBAN, "card=abc", null, "card=abc"],
      ["inbox to kanban: nothing kept comes back", null, "card=abc", KANBAN, "card=abc"],
    ];
    for (const [step, leaving, shown, target, opens] of steps) {
      expect(entries(tabSwitchQuery(new URLSearchParams(shown), leaving, target).toString()), step).toEqual(entries(opens));
    }
    expect(JSON.parse(window.sessionStorage.getItem(keptFiltersKey(LIST.id)) ?? "null")).toEqual({ listkanban_search: "ata", listkanban_order: "desc" });
    expect(window.sessionStorage.getItem(keptFiltersKey(CHART.id))).toBeNull();
  });

  it("gives a view back only its own prefix's parameters", () => {
    window.sessionStorage.setItem(keptFiltersKey(LIST.id), JSON.stringify({ board_status: "pending", listkanban_tags: "3", listkanban_order: 1 }));
    expect(entries(tabSwitchQuery(new URLSearchParams("board_status=pending"), KANBAN, LIST).toString())).toEqual(entries("listkanban_tags=3"));
  });
});
