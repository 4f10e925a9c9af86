// The test display's windows, found by title; no window manager runs under Xvfb.

import { execFileSync } from "node:child_process";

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

// The close request a window manager sends when the window's close button is pressed.
export function requestClose(windowId) {
  execFileSync("/usr/bin/python3", [closeTool, windowId]);
}
