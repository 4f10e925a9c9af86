// The stand-in service and Chromium, started once for a test file and stopped after it.
import type { Browser } from "playwright-core";
import { afterAll, beforeAll } from "vitest";
import { launchBrowser } from "./browser";
import { startStandIn, type StandIn } from "./standIn";

export type Suite = { readonly standIn: StandIn; readonly browser: Browser };

/** Call at the top of a test file; the fields are there once its tests run. */
export function useStandInAndBrowser(): Suite {
  let standIn: StandIn | undefined;
  let browser: Browser | undefined;
  beforeAll(async () => {
    standIn = await startStandIn();
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
    await standIn?.close();
  });
  const started = <T>(value: T | undefined): T => {
    if (value === undefined) throw new Error("the suite has not started yet");
    return value;
  };
  return {
    get standIn() {
      return started(standIn);
    },
    get browser() {
      return started(browser);
    },
  };
}
