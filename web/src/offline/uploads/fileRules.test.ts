import { describe, expect, it } from "vitest";
import { formatBytes, MIB, uploadContentType, uploadProblemMessage, validateUpload } from "./fileRules";

const GIB = 1024 * MIB;

describe("file rules", () => {
  it.each([
    ["setup.EXE", 10, undefined, { reason: "blocked_extension", extension: "exe" }],
    ["deploy.sh", 10, undefined, { reason: "blocked_extension", extension: "sh" }],
    [".sh", 10, undefined, undefined],
    ["notes.txt", 10, undefined, undefined],
    ["video.mp4", 2 * GIB, 4 * GIB, { reason: "too_large", limitBytes: GIB }],
    ["video.mp4", GIB, undefined, undefined],
    ["video.mp4", GIB + 1, undefined, { reason: "too_large", limitBytes: GIB }],
    ["video.mp4", 11 * MIB, 10 * MIB, { reason: "too_large", limitBytes: 10 * MIB }],
  ])("validates %s of %i bytes with limit %s", (name, size, limit, problem) => {
    expect(validateUpload({ name, size }, limit)).toEqual(problem);
  });

  it.each([
    ["setup.EXE", { reason: "blocked_extension", extension: "exe" } as const, "Arquivos .exe não são permitidos."],
    ["filme.mp4", { reason: "too_large", limitBytes: GIB } as const, "filme.mp4 excede o limite de 1.0 GB."],
  ])("tells the problem of %s", (name, problem, text) => {
    expect(uploadProblemMessage(name, problem)).toBe(text);
  });

  it.each([
    ["a.bin", "application/x-custom", "application/x-custom"],
    ["clip.MOV", "", "video/quicktime"],
    ["photo.jpeg", "", "image/jpeg"],
    ["archive.rar", "", "application/vnd.rar"],
    ["README", "", "application/octet-stream"],
    [".png", "", "application/octet-stream"],
  ])("guesses the type of %s (own type %j)", (name, type, guess) => {
    expect(uploadContentType({ name, type })).toBe(guess);
  });

  it.each([
    [0, "0 B"],
    [1023, "1023 B"],
    [1024, "1.0 KB"],
    [1536, "1.5 KB"],
    [10 * 1024 - 1, "10.0 KB"],
    [10 * 1024, "10 KB"],
    [MIB - 1, "1024 KB"],
    [MIB, "1.0 MB"],
    [20 * MIB, "20 MB"],
    [GIB, "1.0 GB"],
    [1024 * GIB, "1.0 TB"],
    [2048 * 1024 * GIB, "2048 TB"],
  ])("formats %i bytes as %s", (bytes, text) => {
    expect(formatBytes(bytes)).toBe(text);
  });
});
