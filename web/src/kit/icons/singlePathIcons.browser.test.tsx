// Each single-path icon against the lucide icon it redraws, rasterised in Chromium: the
// two must cover the same pixels (shapes that overlap may differ in their edges' shading).

import { cleanup, render } from "@testing-library/react";
import { CircleCheck, CircleDashed, CircleDot, type LucideIcon } from "lucide-react";
import { afterEach, describe, expect, it } from "vitest";
import { CircleCheckIcon, CircleDashedIcon, CircleDotIcon, type SinglePathIcon } from "./singlePathIcons";

const SIZE = 96;

async function alphaOf(svg: SVGSVGElement): Promise<Uint8ClampedArray> {
  const markup = new XMLSerializer().serializeToString(svg);
  const image = new Image(SIZE, SIZE);
  image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(markup)}`;
  await image.decode();
  const canvas = new OffscreenCanvas(SIZE, SIZE);
  const context = canvas.getContext("2d") as OffscreenCanvasRenderingContext2D;
  context.drawImage(image, 0, 0, SIZE, SIZE);
  const pixels = context.getImageData(0, 0, SIZE, SIZE).data;
  return pixels.filter((_, index) => index % 4 === 3);
}

async function drawn(Icon: LucideIcon | SinglePathIcon): Promise<Uint8ClampedArray> {
  const { container } = render(<Icon width={SIZE} height={SIZE} stroke="#000" />);
  return alphaOf(container.querySelector("svg") as SVGSVGElement);
}

afterEach(cleanup);

describe("single-path icons", () => {
  it.each([
    ["circle-dashed", CircleDashedIcon, CircleDashed],
    ["circle-dot", CircleDotIcon, CircleDot],
    ["circle-check", CircleCheckIcon, CircleCheck],
  ] as const)("%s covers the pixels lucide's drawing covers", async (_, Ours, Theirs) => {
    const [ours, theirs] = [await drawn(Ours), await drawn(Theirs)];
    const inked = theirs.filter((alpha) => alpha > 0).length;
    const apart = ours.filter((alpha, index) => Math.abs(alpha - theirs[index]) > 48).length;
    expect(inked).toBeGreaterThan(100);
    expect(apart / inked).toBeLessThan(0.01);
  });
});
