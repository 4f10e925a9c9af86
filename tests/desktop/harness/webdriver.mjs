// A minimal W3C WebDriver client, enough to drive the program's web view through WebKitWebDriver.

export class WebDriverSession {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  static async create(base, capabilities) {
    const answer = await request(base, "POST", "/session", { capabilities: { alwaysMatch: capabilities } });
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

  url() {
    return this.command("GET", "/url");
  }

  async screenshotPng() {
    return Buffer.from(await this.command("GET", "/screenshot"), "base64");
  }

  delete() {
    return this.command("DELETE", "");
  }
}

async function request(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: { "content-type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const json = await response.json();
  if (!response.ok) {
    const { error, message } = json.value ?? {};
    throw new Error(`WebDriver ${method} ${path}: ${error}: ${message}`);
  }
  return json.value;
}
