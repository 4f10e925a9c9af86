// Test control: what reached the stand-in, and shaping its state.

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

  router.post("/reset", ({ fixtures }) => {
    fixtures.reset();
    return { status: 204 };
  });
}
