import { describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn();

const MARTA = { email: "marta@staff.example.com", password: "senha-do-painel" };

async function staffToken() {
  return (await standIn.call("POST", "/admin/auth/login", { token: null, body: MARTA })).body.token;
}

const asset = (id, target) => ({ id, target, kind: "installer", installer_url: `https://downloads.oxel.test/${id}`, file_size: 1_048_576 });
const release = (id, version, status, assets, extra = {}) => ({
  id,
  version,
  status,
  is_critical: false,
  rollout_percent: 100,
  created_at: "2026-02-01T10:00:00.000Z",
  published_at: status === "draft" ? null : "2026-02-02T10:00:00.000Z",
  downloads_count: id * 10,
  assets,
  ...extra,
});

describe("the update check of the builds made for the stand-in", () => {
  it("answers no update to anyone, also while a newer release is published", async () => {
    await standIn.control("POST", "/fixtures", { releases: { "linux-x86_64": { version: "1.0.51", is_critical: true } } });
    for (const path of ["/desktop/updates/linux-x86_64/1.0.50", "/desktop/updates/darwin-aarch64/0.1.0"]) {
      const answer = await standIn.call("GET", path, { token: null, headers: { "X-Oxel-Install-Id": "5d2c9a1e-0b7f-4c3a-9e8d-1f2a3b4c5d6e" } });
      expect([answer.status, answer.body], path).toEqual([204, null]);
    }
    const checks = standIn.state.requests.filter((request) => request.path.startsWith("/desktop/updates/"));
    expect(checks.map((check) => check.headers["x-oxel-install-id"])).toEqual(["5d2c9a1e-0b7f-4c3a-9e8d-1f2a3b4c5d6e", "5d2c9a1e-0b7f-4c3a-9e8d-1f2a3b4c5d6e"]);
  });
});

describe("latest desktop releases", () => {
  it("answers the short fixture form to anyone, across origins, and none by default", async () => {
    await standIn.control("POST", "/fixtures", { releases: { "linux-x86_64": { version: "1.0.51", is_critical: true, download_url: "https://updates.oxel.test/app" } } });
    const answer = await standIn.call("GET", "/releases/latest", { token: null, headers: { Origin: "oxapp://localhost" } });
    expect(answer.status).toBe(200);
    expect(answer.headers.get("access-control-allow-origin")).toBe("oxapp://localhost");
    expect(answer.body).toEqual({
      "linux-x86_64": { version: "1.0.51", is_critical: true, published_at: expect.any(String), downloads_count: 0, download_url: "https://updates.oxel.test/app" },
    });

    await standIn.control("POST", "/reset");
    expect((await standIn.call("GET", "/releases/latest", { token: null })).body).toEqual({});
  });

  it("takes per target the highest published version that has an asset for it", async () => {
    await standIn.control("POST", "/fixtures", {
      releases: [
        release(1, "1.0.9", "published", [asset(11, "linux-x86_64"), asset(12, "windows-x86_64")]),
        release(2, "1.0.50", "published", [asset(21, "windows-x86_64")], { is_critical: true }),
        release(3, "1.0.51", "draft", [asset(31, "linux-x86_64"), asset(32, "windows-x86_64")]),
        release(4, "1.0.10", "archived", [asset(41, "linux-x86_64")]),
      ],
    });
    const latest = (await standIn.call("GET", "/releases/latest", { token: null })).body;
    expect(Object.fromEntries(Object.entries(latest).map(([target, entry]) => [target, [entry.version, entry.is_critical, entry.download_url]]))).toEqual({
      "linux-x86_64": ["1.0.9", false, "https://downloads.oxel.test/11"],
      "windows-x86_64": ["1.0.50", true, "https://downloads.oxel.test/21"],
    });
  });
});

describe("console releases", () => {
  const fixture = {
    releases: [
      release(1, "1.0.50", "published", [asset(11, "linux-x86_64")]),
      release(2, "1.0.9", "draft", [asset(21, "linux-x86_64")]),
      release(3, "1.0.52", "draft", []),
      release(4, "1.0.51", "draft", [asset(41, "linux-x86_64")]),
    ],
  };

  it("lists every release for staff only, highest version first", async () => {
    await standIn.control("POST", "/fixtures", fixture);
    expect((await standIn.call("GET", "/admin/releases")).status).toBe(401);
    const answer = await standIn.call("GET", "/admin/releases?per_page=500", { token: await staffToken() });
    expect(answer.body.data.map((entry) => entry.version)).toEqual(["1.0.52", "1.0.51", "1.0.50", "1.0.9"]);
    expect([answer.body.current_page, answer.body.last_page, answer.body.total]).toEqual([1, 1, 4]);
  });

  it("refuses with 422 to publish anything but a publishable draft, or to mark a draft critical", async () => {
    await standIn.control("POST", "/fixtures", fixture);
    const token = await staffToken();
    const refusals = [
      [2, { status: "published" }], // below the highest published
      [3, { status: "published" }], // no assets
      [1, { status: "published" }], // already published
      [4, { is_critical: true }], // a draft
      [4, { status: "archived" }],
    ];
    for (const [id, body] of refusals) {
      const refused = await standIn.call("PATCH", `/admin/releases/${id}`, { token, body });
      expect([id, refused.status, typeof refused.body.message]).toEqual([id, 422, "string"]);
    }
    expect(standIn.state.releases.map((entry) => [entry.status, entry.is_critical])).toEqual([
      ["published", false],
      ["draft", false],
      ["draft", false],
      ["draft", false],
    ]);

    const published = await standIn.call("PATCH", "/admin/releases/4", { token, body: { status: "published", is_critical: true } });
    expect([published.status, published.body.data.status, published.body.data.is_critical]).toEqual([200, "published", true]);
    expect((await standIn.call("GET", "/releases/latest", { token: null })).body["linux-x86_64"]).toMatchObject({ version: "1.0.51", is_critical: true });
    const unmarked = await standIn.call("PATCH", "/admin/releases/4", { token, body: { is_critical: false } });
    expect(unmarked.body.data.is_critical).toBe(false);
  });
});
