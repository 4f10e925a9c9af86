// Card pages in Chromium against the stand-in: a fresh browser context for each test on
// the given fixtures, the API as a signed-in user calls it, the stand-in's card records,
// and the wait for the task details' side sheet to settle.
import type { Page } from "playwright-core";
import { usePage } from "./pages";
import { ANA } from "./session";
import { useStandInAndBrowser } from "./suite";

export function useCardPages(fixtures: () => readonly unknown[]) {
  const suite = useStandInAndBrowser();
  const opened = usePage(suite, { fixtures });

  return {
    suite,
    get page(): Page {
      return opened.page;
    },
    api: (path: string, init: RequestInit = {}, token = ANA.token) =>
      fetch(`${suite.standIn.apiUrl}/api${path}`, { ...init, headers: { Authorization: `Bearer ${token}`, "Content-Type": "application/json", ...init.headers } }),
    async cardRecords<T>(): Promise<T[]> {
      const answer = await fetch(`${suite.standIn.apiUrl}/__standin/cards/records`);
      return ((await answer.json()) as { cards: T[] }).cards;
    },
    /** The side sheet has slid in: its buttons stay where they are clicked. */
    sheetSettled: (on: Page) =>
      on.waitForFunction(() => {
        const sheet = document.querySelector("[data-slot=task-sheet]");
        return sheet !== null && sheet.getAnimations().every((animation) => animation.playState !== "running");
      }, undefined, { timeout: 20_000 }),
  };
}
