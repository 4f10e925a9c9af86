import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { formatFileSize, getFileColor, getFileExtension, openableUrl } from "./files";
import { formatRelativeTime } from "./relativeTime";

describe("formatRelativeTime", () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2024-05-02T12:00:00"));
  });
  afterEach(() => vi.useRealTimers());

  it.each([
    ["2024-05-02 11:55:00", "pt-BR", undefined, "há 5 minutos"],
    ["2024-05-02T11:00:00", "pt-BR", undefined, "há 1 hora"],
    ["2024-05-02T11:00:00", "en", undefined, "about 1 hour ago"],
    ["2024-04-30T12:00:00", "en", undefined, "2 days ago"],
    ["2024-05-02T11:59:30", "pt-BR", "agora mesmo", "agora mesmo"],
    ["2024-05-02T11:58:00", "pt-BR", "agora mesmo", "há 2 minutos"],
    ["not a date", "pt-BR", undefined, ""],
  ])("reads %s in %s as %j", (date, language, justNow, expected) => {
    expect(formatRelativeTime(date, language, justNow)).toBe(expected);
  });
});

describe("the file helpers", () => {
  it.each([
    ["Relatório.Final.PDF", "pdf"],
    ["archive.tar.gz", "gz"],
    ["README", ""],
    [".env", ""],
    ["trailing.", ""],
  ])("finds the extension of %s", (name, extension) => {
    expect(getFileExtension(name)).toBe(extension);
  });

  it("colours an extension by its family, in any case, and the rest alike", () => {
    expect(getFileColor("PDF")).toBe(getFileColor("pdf"));
    expect(getFileColor("docx")).not.toBe(getFileColor("pdf"));
    expect(getFileColor("xyz")).toBe(getFileColor(""));
  });

  it.each([
    [0, "0 B"],
    [-5, "0 B"],
    [Number.NaN, "0 B"],
    [512, "512 B"],
    [1536, "1.5 KB"],
    [1048575, "1 MB"],
    [5 * 1024 ** 3, "5 GB"],
  ])("writes %d bytes as %s", (bytes, text) => {
    expect(formatFileSize(bytes)).toBe(text);
  });
});

describe("openableUrl", () => {
  it.each([
    ["https://storage.example/a.pdf", "https://storage.example/a.pdf"],
    ["http://127.0.0.1:8787/storage/a.png", "http://127.0.0.1:8787/storage/a.png"],
    ["javascript:alert(1)", null],
    ["data:text/html,<b>x</b>", null],
    ["file:///etc/passwd", null],
    ["/storage/a.png", null],
    ["", null],
    [null, null],
  ])("%s opens as %s", (url, expected) => {
    expect(openableUrl(url)).toBe(expected);
  });
});
