import { describe, expect, it } from "vitest";
import { sanitizeRoute, toInternalRoute } from "./internalRoutes";

describe("sanitizeRoute", () => {
  it.each([
    ["  /c/1/chat\n", "/c/1/chat"],
    ["/c/\t1/\r\nchat", "/c/1/chat"],
    ["/", "/"],
    ["/c/1?x=1#y", "/c/1?x=1#y"],
    ["//evil", null],
    ["/\\evil", null],
    ["\n//evil", null],
    ["/\t/evil", null],
    ["c/1", null],
    ["https://evil.test/c/1", null],
    ["   ", null],
    ["", null],
    [null, null],
  ])("%j gives %j", (text, expected) => {
    expect(sanitizeRoute(text)).toBe(expected);
  });
});

describe("toInternalRoute", () => {
  // .env.test sets the public origin https://app.oxel.test.
  it.each([
    ["https://app.oxel.test/c/9/e/3?x=1#y", "/c/9/e/3?x=1#y"],
    ["https://APP.oxel.test/c/9", "/c/9"],
    ["http://localhost:5174/c/1", "/c/1"],
    ["http://127.0.0.1/c/1", "/c/1"],
    ["oxapp://localhost/c/1?x=1#y", "/c/1?x=1#y"],
    ["https://elsewhere.test/open?to=%2Fc%2F9", "/c/9"],
    ["https://app.oxel.test/open?to=/c/9", "/c/9"],
    ["https://elsewhere.test/open?to=//evil.test", null],
    ["https://elsewhere.test/open", null],
    ["https://app.oxel.test/open", null],
    ["https://elsewhere.test/c/9", null],
    ["https://app.oxel.test:8443/c/9", null],
    ["https://app.oxel.test.evil.test/c/9", null],
    ["oxapp://elsewhere/c/1", null],
    ["ftp://app.oxel.test/c/9", null],
    ["mailto:someone@app.oxel.test", null],
  ])("%s gives %j", (address, expected) => {
    expect(toInternalRoute(new URL(address))).toBe(expected);
  });
});
