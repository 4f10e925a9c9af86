import js from "@eslint/js";
import globals from "globals";
import importPlugin from "eslint-plugin-import";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";
import { importDirectionZones } from "./lint/importDirection.js";

export default tseslint.config(
  { ignores: ["node_modules"] },
  {
    files: ["**/*.{ts,tsx}"],
    extends: [js.configs.recommended, ...tseslint.configs.strict],
    languageOptions: { ecmaVersion: 2022, globals: globals.browser },
    plugins: { "react-hooks": reactHooks },
    rules: reactHooks.configs.recommended.rules,
  },
  {
    // The direction of imports: app/ -> areas -> core/ -> kit/. Tests, their helpers and
    // the benchmarks put the pieces together and are left out.
    files: ["src/**/*.{ts,tsx}"],
    ignores: ["**/*.test.{ts,tsx}", "**/*.bench.{ts,tsx}", "**/testing.tsx", "**/testing/**", "src/test/**"],
    plugins: { import: importPlugin },
    settings: { "import/resolver": { node: { extensions: [".ts", ".tsx", ".js", ".css"] } } },
    rules: { "import/no-restricted-paths": ["error", { basePath: import.meta.dirname, zones: importDirectionZones() }] },
  },
);
