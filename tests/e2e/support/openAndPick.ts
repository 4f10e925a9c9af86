import type { Locator } from "playwright-core";

/**
 * Opens a menu or picker with `open` and clicks `choice` in it. A page still redrawing as its
 * answers arrive closes a menu opened early, so the menu is opened again then (three tries).
 */
export async function openAndPick(open: () => Promise<void>, choice: Locator, closeBeforeRetry?: () => Promise<void>): Promise<void> {
  for (let attempt = 1; ; attempt++) {
    await open();
    try {
      await choice.click({ timeout: 7_000 });
      return;
    } catch (failure) {
      if (attempt === 3) throw failure;
      await closeBeforeRetry?.();
    }
  }
}
