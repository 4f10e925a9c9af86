// The title bar as the screen shows it: its buttons' places, the pixels read back, the icons
// found in them, and clicks at screen coordinates.

import { execFileSync } from "node:child_process";
import { until } from "./desktop.mjs";

// Where the title bar puts its accessory, in pixels from its top left corner: at x 68, its
// buttons centred on the close button.
export const accessoryButtons = [
  { payload: "toggle-sidebar", x: 78, y: 3 },
  { payload: "back", x: 110, y: 3 },
  { payload: "forward", x: 142, y: 3 },
];
export const buttonSize = { width: 30, height: 28 };

// Away from the title bar, so that no button shows its hover background.
export const overThePage = { x: 600, y: 400 };

// The screen's pixels in a rectangle, read as [r, g, b] at screen coordinates.
export function grab(left, top, width, height) {
  const crop = `${width}x${height}+${left}+${top}`;
  const text = execFileSync("import", ["-window", "root", "-crop", crop, "-depth", "8", "txt:-"], {
    encoding: "utf8",
    maxBuffer: 64 * 1024 * 1024,
  });
  const pixels = new Map();
  for (const line of text.split("\n")) {
    const match = line.match(/^(\d+),(\d+): \((\d+),(\d+),(\d+)/);
    if (match) pixels.set(`${+match[1] + left},${+match[2] + top}`, [+match[3], +match[4], +match[5]]);
  }
  return (x, y) => pixels.get(`${x},${y}`);
}

export const sameColour = (a, b, tolerance = 0) => a.every((channel, index) => Math.abs(channel - b[index]) <= tolerance);
export const brightness = ([r, g, b]) => r + g + b;
export const pixelAt = ({ x, y }) => grab(x, y, 1, 1)(x, y);

// The title bar's top left on the screen: past the window's frame, where its background begins.
function titleBarOrigin() {
  const pixel = grab(0, 0, 600, 40);
  const background = pixel(540, 20);
  let x = 0;
  while (!sameColour(pixel(x, 20), background)) x++;
  let y = 0;
  while (!sameColour(pixel(540, y), background)) y++;
  return { x, y, background };
}

// The bounding box of the icon drawn in a button, and its brightest pixel.
export function iconIn(origin, button) {
  const left = origin.x + button.x;
  const top = origin.y + button.y;
  const pixel = grab(left, top, buttonSize.width, buttonSize.height);
  const box = { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity, brightest: 0 };
  for (let y = top; y < top + buttonSize.height; y++) {
    for (let x = left; x < left + buttonSize.width; x++) {
      const value = brightness(pixel(x, y));
      if (value < brightness(origin.background) + 40) continue;
      Object.assign(box, {
        left: Math.min(box.left, x),
        top: Math.min(box.top, y),
        right: Math.max(box.right, x),
        bottom: Math.max(box.bottom, y),
        brightest: Math.max(box.brightest, value),
      });
    }
  }
  return box;
}

// Whether the button's icon is drawn dimmed: clearly darker than the brightest `lit` icon.
export const isDimmed = (dimmed, lit) => dimmed + 60 < lit;

// The title bar's origin, once the buttons have been drawn in it.
export function titleBarWithButtons() {
  return until(() => {
    const found = titleBarOrigin();
    return iconIn(found, accessoryButtons[0]).brightest > 0 && found;
  }, "the title-bar buttons");
}

export function centreOf(origin, button) {
  return { x: origin.x + button.x + buttonSize.width / 2, y: origin.y + button.y + buttonSize.height / 2 };
}

export function pointAt({ x, y }) {
  execFileSync("xdotool", ["mousemove", "--sync", String(Math.round(x)), String(Math.round(y))]);
}

export function clickAt(point) {
  pointAt(point);
  execFileSync("xdotool", ["click", "1"]);
}
