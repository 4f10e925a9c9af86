import type { TFunction } from "i18next";
import { describe, expect, it } from "vitest";
import { cleanedDraft, draftValue, recurrenceSummary } from "./recurrenceConfig";

// The defaults with their values filled in, as the Portuguese table has them.
const t = ((_key: string, text: string, values: Record<string, unknown> = {}) => text.replace(/\{\{(\w+)\}\}/g, (_all, name: string) => String(values[name]))) as unknown as TFunction;

describe("the recurrence summary", () => {
  it.each([
    [{ frequency: "weekly", interval: 1, week_days: [3, 1], time: "09:00", quantity: 3 }, "Semanalmente (Seg, Qua) às 09:00 · 3 cards"],
    [{ frequency: "monthly", interval: 2, mouth_day: "5", time: "08:30", quantity: 1 }, "A cada 2 meses no dia 5 às 08:30"],
    [{ frequency: "daily", interval: 1 }, "Diariamente"],
    [{}, ""],
  ] as const)("%j reads %s", (config, text) => {
    expect(recurrenceSummary(config as never, t)).toBe(text);
  });
});

describe("a draft", () => {
  it("is cleaned when loaded and sends only the fields of its frequency", () => {
    const loaded = cleanedDraft({ frequency: "monthly", interval: 0, quantity: 80, time: "10:15:00", week_days: [], mouth_day: "31", start_date: "2026-05-12 00:00:00" });
    expect(loaded).toMatchObject({ interval: 1, quantity: 50, time: "10:15", week_days: [1], start_date: "2026-05-12" });
    expect(draftValue(loaded)).toEqual({ frequency: "monthly", interval: 1, quantity: 50, time: "10:15", mouth_day: "31", start_date: "2026-05-12" });
  });
});
