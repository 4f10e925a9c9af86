import { availableParallelism } from "node:os";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";
import { loadEnv } from "vite";
import { defineConfig } from "vitest/config";

// End-to-end tests in Chromium against the e2e page (built by the native build into
// build/test-page/web) and the local stand-in service. Each test file starts a stand-in of its
// own on a free port, which it puts in for the page's port mark, so files run side by side.
const require = createRequire(import.meta.url);
const env = loadEnv("e2e", fileURLToPath(new URL(".", import.meta.url)), "VITE_");
const portMark = /^http:\/\/127\.0\.0\.1:([A-Z_]+)\/api$/.exec(env.VITE_API_BASE_URL ?? "")?.[1];
if (!portMark) throw new Error("web/.env.e2e names the stand-in's API by no port mark");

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
    // A file's browser takes about a core beside the worker that drives it.
    maxWorkers: Math.max(1, Math.floor(availableParallelism() / 2)),
    testTimeout: 30_000,
    hookTimeout: 60_000,
    // A poll without its own limit waits as long as a loaded two-core machine needs, not 1 s.
    expect: { poll: { timeout: 15_000 } },
    env: {
      OXEL_E2E_BUILD_DIR: fileURLToPath(new URL("../build/test-page/web", import.meta.url)),
      OXEL_E2E_PORT_MARK: portMark,
    },
  },
});
