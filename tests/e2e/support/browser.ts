// Debian's Chromium, headless, driven over the DevTools protocol. Playwright gives
// every launch a fresh temporary profile.
import { chromium, type Browser } from "playwright-core";

const CHROMIUM = process.env.OXEL_E2E_CHROMIUM ?? "/usr/bin/chromium";

export function launchBrowser(): Promise<Browser> {
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
    ],
  });
}
