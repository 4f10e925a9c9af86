// Leaves a signed-in session in a profile for the start-up benchmark: the stand-in's fixture
// token in the page's local storage, then the page's own refresh of the session.
// Usage: node startup_seed.mjs program | node startup_seed.mjs chromium PROFILE_DIR PAGE_URL
// Runs under a display and a session bus (startup_bench.sh gives both).

import { createRequire } from "node:module";
import { setTimeout as sleep } from "node:timers/promises";
import { launchApp, makeTestHome } from "../desktop/harness/desktop.mjs";

const signedInStorage = { token: "fixture-token-ana", user: JSON.stringify({ id: 1, name: "Ana" }) };

const seedScript = `
  for (const [key, value] of Object.entries(arguments[0])) window.localStorage.setItem(key, value);
  window.location.reload();`;

// The page has refreshed the session once it holds the server's session id.
const signedInCheck = `return window.localStorage.getItem("user_session_id") !== null;`;

// Prints the program's seeded HOME.
async function seedProgram() {
  const app = await launchApp(makeTestHome());
  try {
    await app.session.execute(seedScript, [signedInStorage]);
    for (let attempt = 0; !(await app.session.execute(signedInCheck).catch(() => false)); attempt++) {
      if (attempt > 200) throw new Error("the program never signed in");
      await sleep(50);
    }
    await sleep(2000); // local storage reaches the disk on a timer
  } finally {
    await app.quit();
  }
  console.log(app.testHome.home);
}

async function seedChromium(profile, pageUrl) {
  const require = createRequire(new URL("../../web/package.json", import.meta.url));
  const { chromium } = require("playwright-core");
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.OXEL_BENCH_CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--no-first-run"],
  });
  try {
    const page = await context.newPage();
    await page.goto(`${pageUrl}/blank`);
    await page.evaluate((storage) => {
      for (const [key, value] of Object.entries(storage)) window.localStorage.setItem(key, value);
    }, signedInStorage);
    await page.goto(pageUrl);
    await page.waitForFunction(() => window.localStorage.getItem("user_session_id") !== null);
  } finally {
    await context.close();
  }
}

const [kind, dir, pageUrl] = process.argv.slice(2);
if (kind === "program") await seedProgram();
else if (kind === "chromium") await seedChromium(dir, pageUrl);
else throw new Error(`unknown profile kind ${kind}`);
