import { readFileSync } from "node:fs";
import { join } from "node:path";
import { afterEach, describe, expect, it } from "vitest";
import { DEFAULT_SETTINGS, fillPageMarks, settingsFrom, tagManagerSnippet, type StaticSiteSettings } from "../../build/static-site";
import { installFakeShell } from "../test/fakeShell";

const WITH_CONTAINER: StaticSiteSettings = { ...DEFAULT_SETTINGS, tagManagerContainerId: "GTM-TEST01" };

afterEach(() => {
  document.head.innerHTML = "";
  Reflect.deleteProperty(window, DEFAULT_SETTINGS.tagManagerLayer);
});

/** Runs the page's inline snippet before the page's first script; answers the scripts it added. */
function runSnippet(): string[] {
  const first = document.createElement("script");
  document.head.append(first);
  new Function(tagManagerSnippet(WITH_CONTAINER))();
  return [...document.head.querySelectorAll("script")].filter((script) => script !== first).map((script) => script.src);
}

describe("the tag manager's snippet", () => {
  it("loads the tag manager in a browser", () => {
    expect(runSnippet()).toEqual([`${WITH_CONTAINER.tagManagerOrigin}/gtm.js?id=${WITH_CONTAINER.tagManagerContainerId}`]);
    expect(window).toHaveProperty(DEFAULT_SETTINGS.tagManagerLayer);
  });

  it("loads nothing inside the desktop shell", () => {
    installFakeShell();
    expect(runSnippet()).toEqual([]);
    expect(window).not.toHaveProperty(DEFAULT_SETTINGS.tagManagerLayer);
  });
});

describe("the page frame's tag manager", () => {
  const template = readFileSync(join(import.meta.dirname, "../../index.html"), "utf8");

  it.each([
    { build: "a build without a container id", env: {}, loads: false },
    { build: "a build whose container id is blank", env: { VITE_TAG_MANAGER_ID: "  " }, loads: false },
    { build: "a build with a container id", env: { VITE_TAG_MANAGER_ID: "GTM-TEST01" }, loads: true },
  ])("$build: snippet and no-script frame only with the id", ({ env, loads }) => {
    const page = fillPageMarks(template, settingsFrom(env));
    expect(page).not.toContain("<!--");
    expect(page.includes("/gtm.js?id=")).toBe(loads);
    expect(page.includes(`<noscript><iframe src="${DEFAULT_SETTINGS.tagManagerOrigin}/ns.html?id=GTM-TEST01"`)).toBe(loads);
    expect(page.includes(DEFAULT_SETTINGS.tagManagerOrigin)).toBe(loads);
    expect(page).toMatch(/<script>\(function\(d,l\)\{var s;try\{s=localStorage/);
  });
});
