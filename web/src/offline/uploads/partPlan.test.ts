import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { MIB } from "./fileRules";
import { MAX_PARTS, MIN_PART_BYTES, partCount, partRange, partSizeFor } from "./partPlan";

describe("part plan", () => {
  it("covers the file exactly, in at most 10,000 parts of at least 5 MiB", () => {
    fc.assert(
      fc.property(fc.integer({ min: 0, max: 2 ** 41 }), fc.option(fc.integer({ min: 1, max: 200 * MIB })), (size, serverPartSize) => {
        const partSize = partSizeFor(size, serverPartSize);
        const count = partCount(size, partSize);
        expect(partSize).toBeGreaterThanOrEqual(MIN_PART_BYTES);
        expect(count).toBeLessThanOrEqual(Math.max(1, MAX_PARTS));
        for (const number of [1, 2, count - 1, count].filter((n) => n >= 1 && n <= count)) {
          const { start, end } = partRange(number, size, partSize);
          expect(start).toBe((number - 1) * partSize);
          if (number < count) expect(end - start).toBe(partSize);
        }
        const last = partRange(count, size, partSize);
        const covered = (count - 1) * partSize + (last.end - last.start);
        expect(covered).toBe(size);
      }),
    );
  });

  it.each([
    [120 * MIB, 24, 5 * MIB],
    [1024 * MIB, 205, 4 * MIB],
  ])("cuts %i bytes into %i parts, the last of %i bytes", (size, count, lastSize) => {
    const partSize = partSizeFor(size, undefined);
    expect(partCount(size, partSize)).toBe(count);
    const last = partRange(count, size, partSize);
    expect(last.end - last.start).toBe(lastSize);
  });
});
