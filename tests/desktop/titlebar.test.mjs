// The title bar's sidebar, back and forward buttons in the real program: where they are drawn,
// their clicks reaching the page as "titlebar-action", and the page's navigation state.

import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { launchApp, until } from "./harness/desktop.mjs";

// Where the title bar puts things, in pixels from its top left corner: the window buttons at the
// origins the window gives them plus the inset of 5 right and 3 down, and the accessory at x 68,
// its buttons centred on the close button.
const windowButtons = [
  { name: "close", x: 12, y: 10, colour: [0xff, 0x5f, 0x57] },
  { name: "minimise", x: 32, y: 10, colour: [0xfe, 0xbc, 0x2e] },
  { name: "zoom", x: 52, y: 10, colour: [0x28, 0xc8, 0x40] },
];
const accessoryButtons = [
  { payload: "toggle-sidebar", x: 78, y: 3 },
  { payload: "back", x: 110, y: 3 },
  { payload: "forward", x: 142, y: 3 },
];
const buttonSize = { width: 30, height: 28 };

// The screen's pixels in a rectangle, read as [r, g, b] at screen coordinates.
function grab(left, top, width, height) {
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

const sameColour = (a, b, tolerance = 0) => a.every((channel, index) => Math.abs(channel - b[index]) <= tolerance);
const brightness = ([r, g, b]) => r + g + b;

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
function iconIn(origin, button) {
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

const pixelAt = ({ x, y }) => grab(x, y, 1, 1)(x, y);

// The title bar's origin, once the buttons have been drawn in it.
function titleBarWithButtons() {
  return until(() => {
    const found = titleBarOrigin();
    return iconIn(found, accessoryButtons[0]).brightest > 0 && found;
  }, "the title-bar buttons");
}

function centreOf(origin, button) {
  return { x: origin.x + button.x + buttonSize.width / 2, y: origin.y + button.y + buttonSize.height / 2 };
}

function pointAt({ x, y }) {
  execFileSync("xdotool", ["mousemove", "--sync", String(Math.round(x)), String(Math.round(y))]);
}

function clickAt(point) {
  pointAt(point);
  execFileSync("xdotool", ["click", "1"]);
}

// Away from the title bar, so that no button shows its hover background.
const overThePage = { x: 600, y: 400 };

async function recordTitlebarActions(app) {
  await app.session.execute(`
    window.__titlebarActions = [];
    window.__OXEL_BRIDGE__.listen("titlebar-action", (event) => window.__titlebarActions.push(event.payload));`);
  return () => app.session.execute("return window.__titlebarActions");
}

test("the window buttons and the sidebar, back and forward buttons are drawn at their places", async () => {
  const app = await launchApp();
  try {
    pointAt(overThePage);
    const origin = await titleBarWithButtons();

    const pixel = grab(origin.x, origin.y, 200, 40);
    for (const button of windowButtons) {
      const colour = pixel(origin.x + button.x + 7, origin.y + button.y + 7);
      assert.ok(sameColour(colour, button.colour, 8), `${button.name} button at its place: ${colour}`);
    }
    for (const button of accessoryButtons) {
      const icon = iconIn(origin, button);
      const centre = centreOf(origin, button);
      assert.ok(icon.right - icon.left >= 5 && icon.bottom - icon.top >= 5, `an icon in the ${button.payload} button`);
      assert.ok(Math.abs((icon.left + icon.right + 1) / 2 - centre.x) <= 1.5, `${button.payload} icon centred across`);
      assert.ok(Math.abs((icon.top + icon.bottom + 1) / 2 - centre.y) <= 1.5, `${button.payload} icon centred down`);
    }
    // Between and beside the buttons there is only the title bar.
    for (const x of [origin.x + 76, origin.x + 109, origin.x + 141, origin.x + 173]) {
      assert.ok(sameColour(pixel(x, origin.y + 17), origin.background), `background at x ${x}`);
    }
  } finally {
    await app.quit();
  }
});

test("a click on each button reaches the page as titlebar-action with its payload", async () => {
  const app = await launchApp();
  try {
    const actions = await recordTitlebarActions(app);
    const origin = await titleBarWithButtons();

    for (const button of accessoryButtons) clickAt(centreOf(origin, button));
    const received = await until(async () => {
      const list = await actions();
      return list.length >= 3 && list;
    }, "three titlebar-action events");
    assert.deepEqual(received, ["toggle-sidebar", "back", "forward"]);
  } finally {
    await app.quit();
  }
});

test("set_nav_enabled from the page disables only the button it turns off", async () => {
  const app = await launchApp();
  try {
    const actions = await recordTitlebarActions(app);
    const origin = await titleBarWithButtons();
    const [, back, forward] = accessoryButtons;
    // Just inside the button's left edge, clear of its icon: where the hover background shows.
    const hoverSpot = (button) => ({ x: origin.x + button.x + 3, y: origin.y + button.y + buttonSize.height / 2 });

    const states = [
      { args: { back: false, forward: true }, off: back, on: forward },
      { args: { back: true, forward: false }, off: forward, on: back },
    ];
    for (const { args, off, on } of states) {
      assert.deepEqual(await app.invoke("set_nav_enabled", args), { value: null });
      pointAt(overThePage);
      const dimmed = iconIn(origin, off).brightest;
      const lit = iconIn(origin, on).brightest;
      assert.ok(dimmed + 60 < lit, `the disabled ${off.payload} icon is dimmer (${dimmed} against ${lit})`);

      const before = (await actions()).length;
      clickAt(centreOf(origin, off));
      assert.ok(sameColour(pixelAt(hoverSpot(off)), origin.background), "no hover while disabled");
      clickAt(centreOf(origin, on));
      const received = await until(async () => {
        const list = await actions();
        return list.length > before && list;
      }, `the ${on.payload} event`);
      assert.deepEqual(received.slice(before), [on.payload], "the disabled button sent nothing");

      const darker = () => brightness(pixelAt(hoverSpot(on))) < brightness(origin.background) - 20;
      await until(darker, `the hover background on the enabled ${on.payload} button`);
    }
  } finally {
    await app.quit();
  }
});
