// The demonstration environment `make run` adds beside the default fixture's (`--demo`): a
// generated board in Ana's enterprise with tags, responsibles, due dates over the coming
// weeks, custom-field values, subtasks and comments, so a newcomer who signs in sees data.
// Tests never load it.

import { generateBoard } from "./boardGenerator.mjs";
import { loadFixture } from "./state.mjs";

export const DEMO_ENVIRONMENT = Object.freeze({
  id: 90,
  uuid: "d3e40000-0000-4000-8000-000000000090",
  name: "Demonstração",
  enterprise_id: 3,
  permission: "public",
  members: [1],
});

/** Adds the environment and its board, due dates from `today` over six weeks. */
export function addDemoBoard(state, today = new Date()) {
  loadFixture(state, { environments: [DEMO_ENVIRONMENT] });
  return generateBoard(state, {
    environment_id: DEMO_ENVIRONMENT.id,
    columns: 6,
    cards: 40,
    tags: 5,
    responsibles: 1,
    due_from: today.toISOString().slice(0, 10),
    due_days: 42,
    fields: 3,
    subtasks: 1,
    comments: 2,
  });
}
