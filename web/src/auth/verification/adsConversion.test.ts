import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { scriptAddress } from "../../core/settings";
import { installFakeShell } from "../../test/fakeShell";

const TAG = { scriptUrl: "https://tag.oxel.test/gtag/js", target: "AW-1/sign-up" };
type TagWindow = Window & { dataLayer?: IArguments[]; gtag?: unknown };

/** The module as a fresh page load has it. */
async function freshPage() {
  vi.resetModules();
  return import("./adsConversion");
}

const layer = () => ((window as TagWindow).dataLayer ?? []).map((entry) => [...entry]);

beforeEach(() => {
  delete (window as TagWindow).dataLayer;
  delete (window as TagWindow).gtag;
});
afterEach(() => document.head.querySelectorAll("script").forEach((script) => script.remove()));

describe("the sign-up conversion", () => {
  it("adds the tag's script and sends the conversion once per page load", async () => {
    const { sendSignUpConversion } = await freshPage();
    sendSignUpConversion(TAG);
    sendSignUpConversion(TAG);
    expect([...document.scripts].map((script) => [script.src, script.async])).toEqual([["https://tag.oxel.test/gtag/js?id=AW-1", true]]);
    expect(layer()).toEqual([["js", expect.any(Date)], ["config", "AW-1"], ["event", "conversion", { send_to: "AW-1/sign-up" }]]);

    // The next page load finds the script in the document and adds no second one.
    (await freshPage()).sendSignUpConversion(TAG);
    expect(document.scripts).toHaveLength(1);
    expect(layer().filter(([name]) => name === "event")).toHaveLength(2);
  });

  it.each([
    ["without a target", { ...TAG, target: "" }, false],
    ["without a script address", { ...TAG, scriptUrl: "" }, false],
    ["inside the desktop shell", TAG, true],
  ])("loads and sends nothing %s", async (_case, tag, inShell) => {
    if (inShell) installFakeShell();
    (await freshPage()).sendSignUpConversion(tag);
    expect(document.scripts).toHaveLength(0);
    expect((window as TagWindow).dataLayer).toBeUndefined();
  });

  it("is configured without a target, so the page sends nothing by default", async () => {
    (await freshPage()).sendSignUpConversion();
    expect(document.scripts).toHaveLength(0);
  });
});

describe("addresses of outside scripts", () => {
  it.each([
    ["https://tag.oxel.test/gtag/js", "https://tag.oxel.test/gtag/js"],
    ["http://127.0.0.1:8787/gtag/js", "http://127.0.0.1:8787/gtag/js"],
    ["http://localhost/gtag/js/", "http://localhost/gtag/js"],
    ["http://tag.oxel.test/gtag/js", ""],
    ["javascript:alert(1)", ""],
    ["https://tag.oxel.test/gtag/js?id=x", ""],
  ])("%s loads from %j", (given, loaded) => {
    expect(scriptAddress(given, "https://fallback.oxel.test/x")).toBe(loaded);
  });
});
