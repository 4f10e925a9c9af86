import type { Modifier } from "@dnd-kit/core";
import { describe, expect, it } from "vitest";
import { alongAxis, horizontalAxis, inUpperHalf, pointerBand, verticalAxis, type DragAxis } from "./dragAxis";

const moved = (modifier: Modifier, x: number, y: number) => modifier({ transform: { x, y, scaleX: 1.5, scaleY: 0.5 } } as Parameters<Modifier>[0]);

describe("a drag held on one axis", () => {
  it.each([
    ["x", 30, -12, { x: 30, y: 0 }],
    ["x", -4, 80, { x: -4, y: 0 }],
    ["y", 30, -12, { x: 0, y: -12 }],
    ["y", -4, 80, { x: 0, y: 80 }],
    ["x", 0, 0, { x: 0, y: 0 }],
  ] as const)("along %s, a move of (%i, %i) keeps %j and the scale", (axis: DragAxis, x, y, expected) => {
    expect(moved(alongAxis(axis), x, y)).toEqual({ ...expected, scaleX: 1.5, scaleY: 0.5 });
  });

  it("names the two axes", () => {
    expect(moved(horizontalAxis, 5, 7)).toMatchObject({ x: 5, y: 0 });
    expect(moved(verticalAxis, 5, 7)).toMatchObject({ x: 0, y: 7 });
  });
});

describe("the pointer on the row it is over", () => {
  it.each([
    [0, "upper"],
    [24, "upper"],
    [25, "middle"],
    [75, "middle"],
    [76, "lower"],
  ] as const)("a pointer at %i of a 100 px row is in the %s band", (y, band) => expect(pointerBand(100 + y, 100, 100)).toBe(band));

  it.each([
    [49, true],
    [50, false],
    [99, false],
  ])("a pointer at %i of a 100 px row is in its upper half: %s", (y, upper) => expect(inUpperHalf(100 + y, 100, 100)).toBe(upper));
});
