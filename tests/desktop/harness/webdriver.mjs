// A minimal W3C WebDriver client, enough to drive the program's web view through WebKitWebDriver.

import { setTimeout as sleep } from "node:timers/promises";

// Errors that mean the page has not drawn the element yet, or drew it again meanwhile.
const notYetDrawn = new Set(["no such element", "stale element reference"]);

export class WebDriverSession {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  // The driver starts the program for the session; timeoutMs bounds the wait for it.
  static async create(base, capabilities, timeoutMs) {
    const answer = await request(base, "POST", "/session", { capabilities: { alwaysMatch: capabilities } }, timeoutMs);
    return new WebDriverSession(base, answer.sessionId);
  }

  command(method, path, body) {
    return request(this.base, method, `/session/${this.id}${path}`, body);
  }

  // Runs `body` as a function body in the page; `arguments` holds args.
  execute(body, args = []) {
    return this.command("POST", "/execute/sync", { script: body, args });
  }

  // Like execute; the last of `arguments` is the callback that ends the script.
  executeAsync(body, args = []) {
    return this.command("POST", "/execute/async", { script: body, args });
  }

  // The id of the first element the locator (`using`, e.g. "css selector" or "xpath", and
  // `value`) finds, waiting up to timeoutMs for the page to draw it.
  find(using, value, timeoutMs = 10_000) {
    return untilDrawn(() => this.#elementId(using, value), timeoutMs);
  }

  // Clicks the first element the locator finds, once the page has drawn it.
  click(using, value, timeoutMs = 10_000) {
    return untilDrawn(async () => this.command("POST", `/element/${await this.#elementId(using, value)}/click`, {}), timeoutMs);
  }

  async #elementId(using, value) {
    return Object.values(await this.command("POST", "/element", { using, value }))[0];
  }

  url() {
    return this.command("GET", "/url");
  }

  // Loads `url` in the view, as a typed address does, once it has loaded.
  navigateTo(url) {
    return this.command("POST", "/url", { url });
  }

  async screenshotPng() {
    return Buffer.from(await this.command("GET", "/screenshot"), "base64");
  }

  delete() {
    return this.command("DELETE", "");
  }
}

// Runs `action` again while it fails for an element the page has not drawn, up to timeoutMs.
async function untilDrawn(action, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    try {
      return await action();
    } catch (error) {
      if (!notYetDrawn.has(error.webDriverError) || Date.now() > deadline) throw error;
    }
    await sleep(50);
  }
}

async function request(base, method, path, body, timeoutMs) {
  const response = await fetch(base + path, {
    method,
    headers: { "content-type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: timeoutMs === undefined ? undefined : AbortSignal.timeout(timeoutMs),
  }).catch((error) => {
    throw error.name === "TimeoutError" ? new Error(`WebDriver ${method} ${path}: no answer in ${timeoutMs} ms`) : error;
  });
  const json = await response.json();
  if (!response.ok) {
    const { error, message } = json.value ?? {};
    throw Object.assign(new Error(`WebDriver ${method} ${path}: ${error}: ${message}`), { webDriverError: error });
  }
  return json.value;
}
