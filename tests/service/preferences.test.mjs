import { describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn();

const get = (path, token) => standIn.call("GET", path, { token });
const post = (path, body, token) => standIn.call("POST", path, { body, token });

describe("language and theme", () => {
  it("answers the fixture's preferences, and a saved one to the user's other calls", async () => {
    expect((await get("/user-language")).body).toEqual({ language: "pt_BR" });
    expect((await get("/user-theme")).body).toEqual({ desktop_theme: "light" });

    expect((await post("/user-language", { language: "en" })).status).toBe(200);
    expect((await post("/user-theme", { theme: "dark" })).status).toBe(200);

    expect((await get("/user-language")).body).toEqual({ language: "en" });
    expect((await get("/auth/me")).body).toMatchObject({
      preferences: { language: "en", desktop_theme: "dark" },
    });
  });

  it.each([
    ["/user-language", { language: "" }],
    ["/user-language", { language: 7 }],
    ["/user-theme", { theme: "blue" }],
  ])("refuses %s with %j", async (path, body) => {
    expect((await post(path, body)).status).toBe(422);
  });

  it.each(["/user-language", "/user-theme"])("refuses %s without a session", async (path) => {
    expect((await get(path, null)).status).toBe(401);
    expect((await post(path, {}, null)).status).toBe(401);
  });
});
