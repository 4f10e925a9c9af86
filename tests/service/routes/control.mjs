// Test control: what reached the stand-in, shaping its state, and faults.

import { describeFaults, readFault } from "../lib/faults.mjs";
import { HttpError } from "../lib/http.mjs";

export function controlRoutes(router) {
  router.get("/requests", ({ state }) => ({ status: 200, body: { requests: state.requests } }));

  router.delete("/requests", ({ state }) => {
    state.requests.length = 0;
    return { status: 204 };
  });

  router.post("/fixtures", ({ fixtures, body }) => {
    if (typeof body !== "object" || body === null) throw new HttpError(422, { message: "A fixture object is required" });
    try {
      fixtures.load(body);
    } catch (error) {
      throw new HttpError(422, { message: error.message });
    }
    return { status: 204 };
  });

  router.get("/faults", ({ state }) => ({ status: 200, body: { faults: describeFaults(state.faults) } }));

  router.post("/faults", ({ state, body }) => {
    state.faults.push(readFault(body));
    return { status: 201, body: { faults: describeFaults(state.faults) } };
  });

  router.delete("/faults", ({ state }) => {
    state.faults.length = 0;
    return { status: 204 };
  });

  router.post("/reset", ({ fixtures }) => {
    fixtures.reset();
    return { status: 204 };
  });
}
