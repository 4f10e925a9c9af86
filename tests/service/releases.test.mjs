import { afterEach, describe, expect, it } from "vitest";
import { startService } from "./server.mjs";

let service;
afterEach(() => service?.close());

describe("latest desktop releases", () => {
  it("answers the fixtures' releases to anyone, across origins, and none by default", async () => {
    const linux = { version: "1.0.51", is_critical: true, download_url: "https://updates.oxel.test/app" };
    service = await startService({ fixtures: ["default", { releases: { "linux-x86_64": linux } }] });
    const answer = await fetch(`${service.apiUrl}/api/releases/latest`, { headers: { Origin: "oxapp://localhost" } });
    expect(answer.status).toBe(200);
    expect(answer.headers.get("access-control-allow-origin")).toBe("oxapp://localhost");
    expect(await answer.json()).toEqual({ "linux-x86_64": linux });

    await service.close();
    service = await startService();
    expect(await (await fetch(`${service.apiUrl}/api/releases/latest`)).json()).toEqual({});
  });
});
