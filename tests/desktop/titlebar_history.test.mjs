// The title bar's back and forward buttons on a signed-in enterprise page of the real program:
// they step the page's history, and the page lights them as its history allows. Runs
// app-page-test, whose page talks to this test's own stand-in service.

import { after, before, test } from "node:test";
import { existsSync, readFileSync } from "node:fs";
import { startService } from "../service/server.mjs";
import { launchApp, makeTestHome, pageTestBinary, until } from "./harness/desktop.mjs";
import {
  accessoryButtons,
  centreOf,
  clickAt,
  iconIn,
  isDimmed,
  overThePage,
  pointAt,
  titleBarWithButtons,
} from "./harness/titlebar.mjs";

const skip = existsSync(pageTestBinary) ? false : `no ${pageTestBinary}: build with OXEL_DESKTOP_TEST_PROGRAMS=ON`;

const ACME = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
const TASKS = `/c/${ACME}/my-tasks/list`;
const NOTES = `/c/${ACME}/notes`;
// The page's own work (a first start, each section's first drawing) on a busy machine.
const pageTimeoutMs = 60_000;
// Ana of the stand-in's default fixture, in the storage entries a finished sign-in leaves
// (web/src/core/session/storedSession.ts).
const ANA_SESSION = {
  token: "fixture-token-ana",
  user: JSON.stringify({ id: 1, name: "Ana", email_verified_at: "2024-01-10T12:00:00Z" }),
};

let service;
let app;

before(async () => {
  if (skip) return;
  service = await startService();
  const testHome = makeTestHome();
  testHome.env.OXEL_TEST_SERVICE_PORT = String(service.apiPort);
  app = await launchApp(testHome, { binary: pageTestBinary });
});

after(async () => {
  await app?.quit();
  await service?.close();
});

test("back and forward step the page's history and are lit as it allows", { skip, timeout: 240_000 }, async () => {
  const page = (script, args) => app.session.execute(script, args);
  const programLog = () => (existsSync(app.testHome.logFile) ? readFileSync(app.testHome.logFile, "utf8").slice(-3000) : "");
  const waitFor = (check, what) =>
    until(check, what, pageTimeoutMs).catch(async (error) => {
      const shown = await page("return [location.href, JSON.stringify(history.state), history.length].join(' ')");
      throw new Error(`${error.message}; the page: ${shown}\n${programLog()}`);
    });
  // The address changes at once; the section's sidebar shows once the page has drawn it.
  const shows = (section, path) =>
    page(
      `return location.pathname === arguments[0] &&
         !!document.querySelector("[data-slot=sidebar-content][data-section=" + arguments[1] + "]");`,
      [path, section],
    );
  // The page may draw its frame again while it loads: the button is looked up at each try.
  const openSection = (section, path) =>
    waitFor(async () => {
      await page(
        `if (location.pathname !== arguments[0])
           document.querySelector("[data-slot=navigation-rail] button[data-section=" + arguments[1] + "]")?.click();`,
        [path, section],
      );
      return shows(section, path);
    }, `the ${section} section`);

  const origin = await titleBarWithButtons();
  await page("for (const [key, value] of Object.entries(arguments[0])) localStorage.setItem(key, value);", [ANA_SESSION]);
  await app.session.navigateTo(`oxapp://localhost/c/${ACME}`);
  await openSection("tasks", TASKS);
  await openSection("notes", NOTES);

  const [sidebar, back, forward] = accessoryButtons;
  // Lit or dimmed against the sidebar button, which is always enabled.
  const litButtons = () => {
    pointAt(overThePage);
    const lit = iconIn(origin, sidebar).brightest;
    return [back, forward].map((button) => !isDimmed(iconIn(origin, button).brightest, lit));
  };
  const buttonsBecome = (expected, what) =>
    waitFor(() => litButtons().every((isLit, index) => isLit === expected[index]), what).catch((error) => {
      throw new Error(`lit back and forward: ${JSON.stringify(litButtons())}; ${error.message}`);
    });

  // The page was loaded after the sign-in page: the history holds an entry from before it.
  await buttonsBecome([true, false], "back lit and forward dimmed after two navigations");
  clickAt(centreOf(origin, back));
  await waitFor(() => shows("tasks", TASKS), "the tasks section after a step back");
  await buttonsBecome([true, true], "forward lit after a step back");
  clickAt(centreOf(origin, forward));
  await waitFor(() => shows("notes", NOTES), "the notes section after a step forward");
  await buttonsBecome([true, false], "forward dimmed again at the newest entry");
});
