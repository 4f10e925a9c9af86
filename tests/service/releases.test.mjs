import { describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn();

describe("latest desktop releases", () => {
  it("answers the fixtures' releases to anyone, across origins, and none by default", async () => {
    const linux = { version: "1.0.51", is_critical: true, download_url: "https://updates.oxel.test/app" };
    await standIn.control("POST", "/fixtures", { releases: { "linux-x86_64": linux } });
    const answer = await standIn.call("GET", "/releases/latest", { token: null, headers: { Origin: "oxapp://localhost" } });
    expect(answer.status).toBe(200);
    expect(answer.headers.get("access-control-allow-origin")).toBe("oxapp://localhost");
    expect(answer.body).toEqual({ "linux-x86_64": linux });

    await standIn.control("POST", "/reset");
    expect((await standIn.call("GET", "/releases/latest", { token: null })).body).toEqual({});
  });
});
