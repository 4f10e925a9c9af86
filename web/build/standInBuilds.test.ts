// The builds made for the local stand-in service (`make run`'s page, the page of the end-to-end
// tests and of the desktop test programs) ask nothing of a host outside this machine: every
// address the page connects to or loads from, and the page frame, as each build's settings
// (web/.env.<mode>) resolve them.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { parseEnv } from "node:util";
import { afterEach, describe, expect, it, vi } from "vitest";
import { fillPageMarks, settingsFrom } from "./static-site";

const WEB = join(import.meta.dirname, "..");
const MODES = ["standin", "e2e"] as const;
// The e2e page names its stand-in's port by this mark, which whatever serves the page turns
// into the port (tests/service/lib/static.mjs, tests/desktop/test_page).
const PORT_MARK = "OXEL_TEST_SERVICE_PORT_MARK";
const SERVED_PORT = "27861";

// Links the user opens in a browser, to the maker's site, which the page never asks itself.
const USER_LINKS = new Set(["terms_url", "privacy_url", "help_center_url", "desktop_download_url", "knowledge_base_url"]);

/** The build's environment, with the stand-in's port in place of the mark as the page is served. */
function buildEnv(mode: string): Record<string, string> {
  return parseEnv(readFileSync(join(WEB, `.env.${mode}`), "utf8").replaceAll(PORT_MARK, SERVED_PORT)) as Record<string, string>;
}

/** The page's settings as a build of that environment resolves them. */
async function settingsOf(env: Record<string, string>) {
  for (const name of Object.keys(import.meta.env)) if (name.startsWith("VITE_")) vi.stubEnv(name, undefined);
  for (const [name, value] of Object.entries(env)) vi.stubEnv(name, value);
  vi.resetModules();
  return (await import("../src/core/settings")).settings;
}

const onThisMachine = (host: string) => ["127.0.0.1", "localhost"].includes(host.toLowerCase());
const hostOf = (address: string) => new URL(address).hostname;
const addressesIn = (text: string) => [...text.matchAll(/\b[a-z][a-z0-9+.-]*:\/\/[^\s"'<>)]+/gi)].map((match) => match[0]);

afterEach(() => {
  vi.unstubAllEnvs();
  vi.resetModules();
});

describe.each(MODES)("the %s build", (mode) => {
  const env = buildEnv(mode);

  it("connects to and loads from this machine only", async () => {
    const settings = await settingsOf(env);
    const asked = Object.entries(settings).filter(
      (entry): entry is [string, string] => typeof entry[1] === "string" && /^[a-z]+:\/\//i.test(entry[1]) && !USER_LINKS.has(entry[0]),
    );
    expect(asked.map(([name]) => name)).toEqual(
      expect.arrayContaining(["public_origin", "api_base_url", "billing_api_base_url", "image_host_url", "object_storage_url", "google_auth_url", "payment_script_url"]),
    );
    for (const [name, address] of asked) {
      // The ads tag's script is loaded only for a conversion target, which these builds have not.
      if (name === "ads_tag_script_url" && settings.ads_conversion_target === "") continue;
      expect(onThisMachine(hostOf(address)), `${name}: ${address}`).toBe(true);
    }
    expect(onThisMachine(settings.realtime_host), `realtime_host: ${settings.realtime_host}`).toBe(true);
    expect(settings.realtime_tls).toBe(false);
    expect(settings.support_widget_origin === "" || onThisMachine(hostOf(settings.support_widget_origin))).toBe(true);
  });

  it("has a page frame that names no other host", () => {
    const template = readFileSync(join(WEB, "index.html"), "utf8");
    const page = fillPageMarks(template, settingsFrom(env));
    expect(addressesIn(page).filter((address) => !onThisMachine(hostOf(address)))).toEqual([]);
    expect(page).not.toMatch(/gtm\.js|<noscript>/);
  });
});

it("the stand-in build's public origin is a loopback origin of its own port, where make run serves the page", () => {
  const origin = buildEnv("standin").VITE_PUBLIC_ORIGIN ?? "";
  const api = new URL(buildEnv("standin").VITE_API_BASE_URL ?? "");
  expect(origin).toMatch(/^http:\/\/127\.0\.0\.1:\d+$/);
  expect(new URL(origin).port).not.toBe(api.port);
});
