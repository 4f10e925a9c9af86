// Debian's Chromium, headless, driven over the DevTools protocol. Playwright gives
// every launch a fresh temporary profile. The browser looks up no host name: the page's
// own outside hosts (the tag manager) fail at once instead of waiting on the machine's
// resolver, which under load held the page's load event back for seconds.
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
      "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
    ],
  });
}
