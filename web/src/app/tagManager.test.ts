import { afterEach, describe, expect, it } from "vitest";
import { DEFAULT_SETTINGS, tagManagerSnippet } from "../../build/static-site";
import { installFakeShell } from "../test/fakeShell";

afterEach(() => {
  document.head.innerHTML = "";
  Reflect.deleteProperty(window, DEFAULT_SETTINGS.tagManagerLayer);
});

/** Runs the page's inline snippet before the page's first script; answers the scripts it added. */
function runSnippet(): string[] {
  const first = document.createElement("script");
  document.head.append(first);
  new Function(tagManagerSnippet(DEFAULT_SETTINGS))();
  return [...document.head.querySelectorAll("script")].filter((script) => script !== first).map((script) => script.src);
}

describe("the tag manager's snippet", () => {
  it("loads the tag manager in a browser", () => {
    expect(runSnippet()).toEqual([`${DEFAULT_SETTINGS.tagManagerOrigin}/gtm.js?id=${DEFAULT_SETTINGS.tagManagerContainerId}`]);
    expect(window).toHaveProperty(DEFAULT_SETTINGS.tagManagerLayer);
  });

  it("loads nothing inside the desktop shell", () => {
    installFakeShell();
    expect(runSnippet()).toEqual([]);
    expect(window).not.toHaveProperty(DEFAULT_SETTINGS.tagManagerLayer);
  });
});
