import { configDefaults, defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { playwright } from "@vitest/browser-playwright";

// Unit tests of the page (jsdom), component tests with screenshots in Chromium
// (*.browser.test.tsx) and tests of the local stand-in service (Node).
// The end-to-end tests have their own configuration: vitest.e2e.config.ts.
export default defineConfig({
  plugins: [react()],
  test: {
    projects: [
      {
        extends: true,
        test: {
          name: "unit",
          environment: "jsdom",
          include: ["src/**/*.test.{ts,tsx}"],
          exclude: [...configDefaults.exclude, "src/**/*.browser.test.tsx"],
          setupFiles: ["src/test/setup.ts"],
          restoreMocks: true,
          // Above the set-up's wait limit: a slow wait fails with its own message.
          testTimeout: 15_000,
        },
      },
      {
        extends: true,
        plugins: [tailwindcss()],
        test: {
          name: "browser",
          include: ["src/**/*.browser.test.tsx"],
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
