// The title bar's sidebar, back and forward buttons in the real program: where they are drawn,
// their clicks reaching the page as "titlebar-action", and the page's navigation state.

import { test } from "node:test";
import assert from "node:assert/strict";
import { setTimeout as sleep } from "node:timers/promises";
import { launchApp, until } from "./harness/desktop.mjs";
import {
  accessoryButtons,
  brightness,
  buttonSize,
  centreOf,
  clickAt,
  grab,
  iconIn,
  isDimmed,
  overThePage,
  pixelAt,
  pointAt,
  sameColour,
  titleBarWithButtons,
} from "./harness/titlebar.mjs";

// The window buttons at the origins the window gives them plus the inset of 5 right and 3 down.
const windowButtons = [
  { name: "close", x: 12, y: 10, colour: [0xff, 0x5f, 0x57] },
  { name: "minimise", x: 32, y: 10, colour: [0xfe, 0xbc, 0x2e] },
  { name: "zoom", x: 52, y: 10, colour: [0x28, 0xc8, 0x40] },
];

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
    const noHover = (button) => sameColour(pixelAt(hoverSpot(button)), origin.background);
    for (const { args, off, on } of states) {
      assert.deepEqual(await app.invoke("set_nav_enabled", args), { value: null });
      pointAt(overThePage);
      // The window shows the new state and the pointer's leaving once it has drawn them.
      const icons = () => [iconIn(origin, off).brightest, iconIn(origin, on).brightest];
      await until(() => isDimmed(...icons()), `the disabled ${off.payload} icon dimmer`).catch((error) => {
        assert.fail(`the disabled ${off.payload} icon is dimmer (${icons().join(" against ")}); ${error.message}`);
      });
      await until(() => noHover(off), `no hover on the ${off.payload} button with the pointer away`);

      const before = (await actions()).length;
      clickAt(centreOf(origin, off));
      await sleep(300); // time to draw a hover, which must not come
      assert.ok(noHover(off), "no hover while disabled");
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
