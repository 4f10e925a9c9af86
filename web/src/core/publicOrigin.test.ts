import { afterEach, describe, expect, it } from "vitest";
import { shellBridgeGlobal } from "./shell/bridge";
import { isInternalHost, publicOrigin, toAbsoluteAppUrl } from "./publicOrigin";

// .env.test configures the public origin https://app.oxel.test; jsdom's page is http://localhost:3000.
function insideShell() {
  Object.defineProperty(window, shellBridgeGlobal, { value: {}, configurable: true });
}

afterEach(() => {
  Reflect.deleteProperty(window, shellBridgeGlobal);
});

describe("publicOrigin", () => {
  it("is the page's own origin in a browser and the configured one inside the shell", () => {
    expect(publicOrigin()).toBe(window.location.origin);
    insideShell();
    expect(publicOrigin()).toBe("https://app.oxel.test");
  });
});

describe("toAbsoluteAppUrl", () => {
  it.each([
    ["", "https://app.oxel.test"],
    ["/c/9/e/3", "https://app.oxel.test/c/9/e/3"],
    ["c/9", "https://app.oxel.test/c/9"],
    ["https://app.oxel.test/c/1?x=1#y", "https://app.oxel.test/c/1?x=1#y"],
    ["oxapp://localhost/c/1?x=1#y", "https://app.oxel.test/c/1?x=1#y"],
    ["https://[bad/c", "https://[bad/c"],
  ])("%j inside the shell gives %j", (address, expected) => {
    insideShell();
    expect(toAbsoluteAppUrl(address)).toBe(expected);
  });
});

describe("isInternalHost", () => {
  it.each([
    ["APP.OXEL.TEST", true],
    ["app.oxel.test:8443", false],
    ["localhost", true],
    ["localhost:5174", true],
    ["127.0.0.1:49200", true],
    ["0.0.0.0", true],
    ["localhost.evil.com", false],
    ["evil.app.oxel.test", false],
    ["", false],
  ])("%j: %s", (host, expected) => {
    expect(isInternalHost(host)).toBe(expected);
  });
});
