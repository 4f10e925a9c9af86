import { afterEach, describe, expect, it, vi } from "vitest";
import { newUuid } from "./uuid";

const V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

afterEach(() => {
  vi.unstubAllGlobals();
});

describe("newUuid", () => {
  it("uses the platform's randomUUID when there is one", () => {
    vi.stubGlobal("crypto", { randomUUID: () => "0b7e8a52-3f3a-4b8e-9c1d-2e4f6a8b0c1d" });
    expect(newUuid()).toBe("0b7e8a52-3f3a-4b8e-9c1d-2e4f6a8b0c1d");
  });

  it.each([
    [0x00, "00000000-0000-4000-8000-000000000000"],
    [0xff, "ffffffff-ffff-4fff-bfff-ffffffffffff"],
  ])("else sets the version and variant bits in random bytes %#", (byte, uuid) => {
    vi.stubGlobal("crypto", { getRandomValues: (bytes: Uint8Array) => bytes.fill(byte) });
    expect(newUuid()).toBe(uuid);
  });

  it("else fills the template from Math.random", () => {
    vi.stubGlobal("crypto", undefined);
    vi.spyOn(Math, "random").mockReturnValue(0.999);
    expect(newUuid()).toBe("ffffffff-ffff-4fff-bfff-ffffffffffff");
    vi.spyOn(Math, "random").mockReturnValue(0);
    expect(newUuid()).toBe("00000000-0000-4000-8000-000000000000");
  });

  it("makes distinct version-4 uuids on this platform", () => {
    const made = Array.from({ length: 100 }, newUuid);
    expect(made.every((uuid) => V4.test(uuid))).toBe(true);
    expect(new Set(made).size).toBe(100);
  });
});
