import { describe, expect, it } from "vitest";
import { sanitizeLinkUrl } from "./sanitizeLinkUrl";

describe("sanitizeLinkUrl", () => {
  it.each([
    ["  https://oxel.app/x\n", "https://oxel.app/x"],
    ["HTTP://Oxel.app", "HTTP://Oxel.app"],
    ["mailto:ana@example.com", "mailto:ana@example.com"],
    ["TEL:+551199990000", "TEL:+551199990000"],
    ["oxel.app/docs", "https://oxel.app/docs"],
    ["localhost:8080", "https://localhost:8080"],
    ["javascript:alert(1)", undefined],
    ["data:text/html,x", undefined],
    ["ftp://files.example.com", undefined],
    ["/relative/path", undefined],
    ["\t \r\n", undefined],
    ["exa mple", undefined],
  ])("turns %j into %j", (text, expected) => {
    expect(sanitizeLinkUrl(text)).toBe(expected);
  });
});
