import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";

// Unit tests of the page (jsdom) and of the local stand-in service (Node).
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
          setupFiles: ["src/test/setup.ts"],
          restoreMocks: true,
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
