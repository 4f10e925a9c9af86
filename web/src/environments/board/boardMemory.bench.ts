// The board's memory on a board of 10,000 cards in 20 columns: one "card-updated" and a
// batch of 100 applied (and how many columns are told), and a 500-card column's answer
// merged into what it holds. Run with: npm run bench
import { bench, describe } from "vitest";
import type { BoardEntry } from "./boardEntries";
import { BoardMemory } from "./boardMemory";
import { mergeColumnCards } from "./boardMerge";
import { applyCardUpdates } from "./liveUpdates";

const COLUMNS = 20;
const PER_COLUMN = 500;

const entry = (column: number, at: number): BoardEntry => {
  const id = column * PER_COLUMN + at + 1;
  return {
    card_id: id,
    card_pivot_id: id + 1_000_000,
    pipeline_id: column + 1,
    card: { id, uuid: `card-${id}`, title: `Cartão ${id}`, priority: "Alta", responsable: [{ user_id: 1 }], inputs: [{ name: "Valor", type: "text", value: String(id) }] },
  } as BoardEntry;
};

function board(): { memory: BoardMemory; told: Set<string> } {
  const memory = new BoardMemory();
  const told = new Set<string>();
  for (let column = 0; column < COLUMNS; column += 1) {
    const key = `col-${column + 1}`;
    memory.setCards(key, Array.from({ length: PER_COLUMN }, (_, at) => entry(column, at)));
    memory.subscribe(key, () => told.add(key));
  }
  return { memory, told };
}

describe("live updates on 10,000 cards", () => {
  const { memory, told } = board();
  let round = 0;
  bench("one card-updated", () => {
    told.clear();
    applyCardUpdates(memory, [{ card_id: 4321, title: `novo ${(round += 1)}` }]);
    if (told.size !== 1) throw new Error(`${told.size} columns told`);
  });
  bench("a batch of 100 in 2 columns", () => {
    told.clear();
    round += 1;
    applyCardUpdates(memory, Array.from({ length: 100 }, (_, at) => ({ card_id: 1 + at * 10, comments_count: round })));
    if (told.size !== 2) throw new Error(`${told.size} columns told`);
  });
});

describe("merging a 500-card column", () => {
  const held = Array.from({ length: PER_COLUMN }, (_, at) => entry(0, at));
  const same = held.map((item) => ({ ...item, card: { ...item.card } }));
  const changed = same.map((item, at) => (at === 250 ? { ...item, card: { ...item.card, title: "outro" } } : item));
  bench("an answer that shows the same", () => {
    mergeColumnCards({ incoming: same, held, heldElsewhere: () => false, loadedPages: 1 });
  });
  bench("an answer with one card changed", () => {
    mergeColumnCards({ incoming: changed, held, heldElsewhere: () => false, loadedPages: 1 });
  });
});
