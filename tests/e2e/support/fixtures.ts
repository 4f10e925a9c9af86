// The stand-in's fixture files (tests/service/fixtures) and the records of its default
// fixture that the tests address.
import { readFileSync } from "node:fs";
import { join } from "node:path";

/** Ana's enterprise Acme (id 3), which she signs in to. */
export const ACME = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
/** Ana's other enterprise, Beta (id 4). */
export const BETA = "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d";
/** Acme's environment Vendas (id 9), whose owner is Ana. */
export const VENDAS = "0d1e2f3a-4b5c-4d6e-8f70-8192a3b4c5d6";

/** The fixture file `name`.json, parsed, to load over the default fixture. */
export function fixture<T = unknown>(name: string): T {
  return JSON.parse(readFileSync(join(import.meta.dirname, `../../service/fixtures/${name}.json`), "utf8")) as T;
}
