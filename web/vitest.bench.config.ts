import { playwright } from "@vitest/browser-playwright";
import { defineConfig } from "vitest/config";

// Benchmarks run in a real browser (Debian's Chromium, headless), so that they measure
// the browser's IndexedDB rather than the in-memory stand-in of the unit tests.
export default defineConfig({
  test: {
    include: [],
    benchmark: { include: ["src/**/*.bench.ts", "src/**/*.bench.tsx"] },
    browser: {
      enabled: true,
      headless: true,
      provider: playwright({
        launchOptions: { executablePath: process.env.OXEL_E2E_CHROMIUM ?? "/usr/bin/chromium", args: ["--no-sandbox", "--disable-gpu"] },
      }),
      instances: [{ browser: "chromium" }],
    },
  },
});
