// The sign-in page in the real program: served from the asset table, its Google button hands
// the authorisation to the system opener, and Google's return through the scheme's deep link
// reaches the callback page, which checks the state this window sent.

import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { launchApp, makeTestHome, spawnApp, until } from "./harness/desktop.mjs";

const GOOGLE_AUTHORIZATION = "https://accounts.google.com/o/oauth2/v2/auth";
const STATE_MISMATCH = "state inválido no retorno do Google";
const SESSION_EXPIRED = "Sessão de login com Google expirada";

describe("sign-in page", () => {
  let app;
  const page = (script, args) => app.session.execute(script, args);
  const onPath = (path) => until(async () => (await page("return location.pathname")) === path, `the page on ${path}`);

  const click = (xpath) => app.session.click("xpath", xpath);

  /** Clicks the Google button and answers the address the system opener was given. */
  async function startGoogleSignIn() {
    const before = app.testHome.opened().length;
    await click("//button[normalize-space()='Google']");
    const opened = await until(() => app.testHome.opened().length > before && app.testHome.opened().at(-1), "the system opener's call");
    return new URL(opened);
  }

  /** Hands a link of the scheme to the running program, as the desktop does on Google's redirect. */
  async function returnThrough(link) {
    const second = makeTestHome();
    second.env = { ...second.env, OXEL_INSTANCE_DIR: app.testHome.home };
    const launch = spawnApp(second, [link]);
    assert.deepEqual(await launch.exited, { code: 0, signal: null }, launch.stderr());
  }

  const callbackAlert = () =>
    until(() => page("const alert = document.querySelector('[role=alert]'); return alert && alert.textContent"), "the callback's outcome");

  before(async () => {
    app = await launchApp();
  });
  after(() => app?.quit());

  test("a signed-out start lands on the sign-in page, loaded from the asset table and styled", async () => {
    await onPath("/login");
    assert.match(await app.session.url(), /^oxapp:\/\/localhost\/login$/);
    await until(() => page("return !!document.querySelector('#login-email')"), "the sign-in form");
    assert.equal(await page("return document.querySelector('h1').textContent"), "Entrar");
    assert.equal(await page("return getComputedStyle(document.querySelector('main')).display"), "flex");
  });

  test("the Google button opens the authorisation in the system browser, returning to the scheme", async () => {
    const address = await startGoogleSignIn();
    assert.equal(address.origin + address.pathname, GOOGLE_AUTHORIZATION);
    assert.equal(address.searchParams.get("redirect_uri"), "oxel://app/auth/callback");
    assert.equal(address.searchParams.get("code_challenge_method"), "S256");
    assert.match(address.searchParams.get("code_challenge") ?? "", /^[A-Za-z0-9_-]{43}$/);
    const stored = JSON.parse(await page("return sessionStorage.getItem('google_oauth_pkce')"));
    assert.equal(address.searchParams.get("state"), stored.state);
    assert.equal(await page("return location.pathname"), "/login");
  });

  test("a return whose state this window did not send is refused", async () => {
    await returnThrough("oxel://app/auth/callback?code=c0de&state=forged");
    await onPath("/auth/callback");
    assert.equal(await callbackAlert(), STATE_MISMATCH);
    assert.equal(await page("return sessionStorage.getItem('google_oauth_pkce')"), null);
  });

  test("a return with the window's own state passes the check and the verifier is used up", async () => {
    await click("//button[normalize-space()='Ir para o login']");
    await onPath("/login");
    const state = (await startGoogleSignIn()).searchParams.get("state");
    await returnThrough(`oxel://app/auth/callback?code=c0de&state=${encodeURIComponent(state)}`);
    await until(async () => (await page("return location.search")).includes(state), "the callback with the state");
    // The API server is out of reach here: the exchange itself fails, after the check.
    const outcome = await callbackAlert();
    assert.notEqual(outcome, STATE_MISMATCH);
    assert.notEqual(outcome, SESSION_EXPIRED);
    assert.equal(await page("return sessionStorage.getItem('google_oauth_pkce')"), null);
  });
});
