import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";
import { loadEnv } from "vite";
import { defineConfig } from "vitest/config";

// End-to-end tests in Chromium against the page built in e2e mode (npm run e2e builds
// it into build/web-e2e) and the local stand-in service on the port that build uses.
const require = createRequire(import.meta.url);
const env = loadEnv("e2e", fileURLToPath(new URL(".", import.meta.url)), "VITE_");

export default defineConfig({
  resolve: {
    // The tests live outside web/, so point them at web/'s copy of the browser driver.
    alias: { "playwright-core": require.resolve("playwright-core") },
  },
  test: {
    name: "e2e",
    root: fileURLToPath(new URL("../tests/e2e", import.meta.url)),
    include: ["**/*.test.ts"],
    environment: "node",
    fileParallelism: false,
    testTimeout: 30_000,
    hookTimeout: 60_000,
    // A test that lost a race with a loaded machine runs once more before it counts as failed.
    retry: 1,
    env: {
      OXEL_E2E_BUILD_DIR: fileURLToPath(new URL("../build/web-e2e", import.meta.url)),
      OXEL_E2E_API_BASE_URL: env.VITE_API_BASE_URL ?? "",
    },
  },
});
