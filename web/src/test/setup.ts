// Shared set-up of the unit tests: an IndexedDB in memory, DOM matchers, the kit
// configured and the areas registered as at start, request mocks that refuse anything
// unexpected, and clean storage, DOM and network state between tests.
// Waits allow for a loaded machine, where a lazy page's first import can take seconds.
import "fake-indexeddb/auto";
import "@testing-library/jest-dom/vitest";
import { cleanup, configure } from "@testing-library/react";
import { afterAll, afterEach, beforeAll } from "vitest";
import { registerAreas } from "../app/registerAreas";
import { reportNetworkFailure } from "../core/networkState";
import { configureKit } from "../core/settings";
import { server } from "./server";

configure({ asyncUtilTimeout: 8000 });
configureKit();
registerAreas();

beforeAll(() => server.listen({ onUnhandledRequest: "error" }));

afterEach(() => {
  cleanup();
  server.resetHandlers();
  // forget the service's answers: the next test starts from the browser's flag
  reportNetworkFailure();
  window.localStorage.clear();
  window.sessionStorage.clear();
  window.history.replaceState(null, "", "/");
});

afterAll(() => server.close());
