import { configDefaults, defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { playwright } from "@vitest/browser-playwright";
import { createServer } from "node:net";
import { availableParallelism } from "node:os";

// Unit tests of the page (jsdom), component tests with screenshots in Chromium
// (*.browser.test.tsx) and tests of the local stand-in service (Node).
// The end-to-end tests have their own configuration: vitest.e2e.config.ts.

/** A free loopback port, for the stand-in the browser tests talk to. */
function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const probe = createServer().once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const address = probe.address();
      probe.close(() => resolve(typeof address === "object" && address ? address.port : 0));
    });
  });
}

process.env.OXEL_BROWSER_STANDIN_PORT ??= String(await freePort());
const browserApiBaseUrl = `http://127.0.0.1:${process.env.OXEL_BROWSER_STANDIN_PORT}/api`;

export default defineConfig({
  plugins: [react()],
  test: {
    // A worker a core: the main process is mostly idle once the first files are transformed.
    maxWorkers: availableParallelism(),
    projects: [
      {
        extends: true,
        test: {
          name: "unit",
          environment: "jsdom",
          include: ["src/**/*.test.{ts,tsx}", "build/**/*.test.ts"],
          exclude: [...configDefaults.exclude, "src/**/*.browser.test.tsx"],
          setupFiles: ["src/test/setup.ts"],
          // The query-state adapter then shares the router module the tests render.
          server: { deps: { inline: ["nuqs"] } },
          restoreMocks: true,
          // Above the set-up's wait limit and the longest wait of a test: a slow wait fails with
          // its own message. Both are sized for a loaded two-core machine.
          testTimeout: 40_000,
        },
      },
      {
        extends: true,
        plugins: [tailwindcss()],
        // Every dependency of the page is pre-bundled before the first test file loads: one found
        // later makes Vite bundle again and reload, and a test file loading then fails to import.
        optimizeDeps: { entries: ["src/**/*.{ts,tsx}", "!src/**/*.test.{ts,tsx}", "src/**/*.browser.test.tsx"] },
        test: {
          name: "browser",
          // Set per project: a define of import.meta.env would reach the unit project too.
          env: { VITE_API_BASE_URL: browserApiBaseUrl },
          include: ["src/**/*.browser.test.tsx"],
          // the stand-in (tests/service) at the API address above
          globalSetup: ["src/test/browserStandIn.ts"],
          browser: {
            enabled: true,
            headless: true,
            screenshotFailures: false,
            viewport: { width: 1280, height: 1800 },
            provider: playwright({
              // Room for the whole test frame, so screenshots keep their real size.
              contextOptions: { viewport: { width: 1400, height: 1900 } },
              launchOptions: {
                executablePath: process.env.OXEL_E2E_CHROMIUM ?? "/usr/bin/chromium",
                args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update"],
              },
            }),
            instances: [{ browser: "chromium" }],
          },
        },
      },
      {
        test: {
          name: "service",
          environment: "node",
          root: "../tests/service",
          include: ["**/*.test.mjs"],
        },
      },
    ],
  },
});
