import { describe, expect, it } from "vitest";
import { boardReturnPath, taskPagePath, taskShareLink, withTaskQuery } from "./taskPaths";

const ORIGIN = window.location.origin;

describe("task-details addresses", () => {
  it.each([
    ["the board with the card open, when the environment is known", "env-1", `/c/ent-1/e/env-1/k?task_id=card-1`],
    ["the card's page otherwise", null, `/c/ent-1/t/card-1/card`],
  ])("shares %s", (_case, environment, route) => {
    expect(taskShareLink("ent-1", "card-1", environment)).toBe(`${ORIGIN}/open?to=${encodeURIComponent(route)}`);
  });

  it.each([
    ["a board's card path and the card's keys", "/c/a/e/b/t/c/k?view=2&task_id=c&open_subtask=d", "/c/a/e/b/k?view=2"],
    ["a board of a saved view", "/c/a/e/b/t/c/k/7?task_id=c", "/c/a/e/b/k/7"],
    ["a list with other query keys", "/c/a/e/b/list?sort=title", "/c/a/e/b/list?sort=title"],
  ])("comes back from the page to %s", (_case, address, expected) => {
    expect(boardReturnPath(address)).toBe(expected);
  });

  it("opens the card again on the board it came from", () => {
    expect(withTaskQuery("/c/a/e/b/k?view=2", "c")).toBe("/c/a/e/b/k?view=2&task_id=c&open_task=c");
    expect(taskPagePath("a", "c", "b")).toBe("/c/a/e/b/t/c/card");
  });
});
