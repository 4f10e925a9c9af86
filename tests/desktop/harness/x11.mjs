// The test display's windows, found by title; no window manager runs under Xvfb.

import { execFileSync } from "node:child_process";
import { setTimeout as sleep } from "node:timers/promises";

const closeTool = new URL("./x_close_window.py", import.meta.url).pathname;

// Ids of the windows whose title is exactly `title`; only mapped ones when `visible`, only those
// of process `pid` when given.
export function windowsTitled(title, { visible = false, pid } = {}) {
  const filters = [...(visible ? ["--onlyvisible"] : []), ...(pid ? ["--pid", String(pid)] : [])];
  const args = ["search", "--all", ...filters, "--name", `^${title}$`];
  try {
    return execFileSync("xdotool", args, { encoding: "utf8" }).trim().split("\n").filter(Boolean);
  } catch {
    return []; // xdotool exits with 1 when nothing matches
  }
}

// The shown windows titled `title` (of process `pid` when given), or null while there is none: a
// check to wait on, which an empty list would pass.
export function shownWindows(title, { pid } = {}) {
  const shown = windowsTitled(title, { visible: true, pid });
  return shown.length > 0 ? shown : null;
}

// The close request a window manager sends when the window's close button is pressed.
export function requestClose(windowId) {
  execFileSync("/usr/bin/python3", [closeTool, windowId]);
}

// Answers a dialog the way a user would: waits for the window titled `title` (other than the
// windows in `ignore`), focuses it and types `keys` (xdotool key names, or {text} to type text).
// No window manager gives it focus, and GTK takes keys only a moment after focusing, so the keys
// are sent again while the window stays.
export async function answerDialog(title, keys, { ignore = [], timeoutMs = 10_000 } = {}) {
  const deadline = Date.now() + timeoutMs;
  const dialog = () => windowsTitled(title, { visible: true }).find((window) => !ignore.includes(window));
  let answered = false;
  for (;;) {
    const id = dialog();
    if (!id && answered) return;
    if (Date.now() > deadline) throw new Error(`the dialog "${title}" ${answered ? "stayed open" : "never came"}`);
    if (!id) {
      await sleep(50);
      continue;
    }
    execFileSync("xdotool", ["windowfocus", id]);
    await sleep(300);
    for (const key of keys) {
      execFileSync("xdotool", typeof key === "string" ? ["key", key] : ["type", key.text]);
      await sleep(150);  // a loaded machine's dialog may still be completing what was typed
    }
    answered = true;
    for (let wait = 0; wait < 30 && dialog(); wait++) await sleep(50);
  }
}
