// Browser contexts and pages for a file's tests: contexts a test opens as it needs them, or
// one page for each test on a freshly reset stand-in; each closed when its test ends.
import type { BrowserContext, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, beforeEach } from "vitest";
import { signIn, type Account } from "./session";
import { resetStandIn } from "./standIn";
import type { Suite } from "./suite";

/** A window wide enough for the sidebar beside a board. */
export const WIDE = { width: 1280, height: 800 };

export interface ContextOptions {
  /** The window's size; Playwright's default without it. */
  viewport?: { width: number; height: number };
  /** More of the context's set-up before its page opens: routes, init scripts. */
  prepare?: (context: BrowserContext) => Promise<unknown>;
}

async function newContext(suite: Suite, { viewport, prepare }: ContextOptions): Promise<BrowserContext> {
  const context = await suite.browser.newContext(viewport ? { viewport } : {});
  await prepare?.(context);
  return context;
}

/** Opens pages, each in a context of its own, that are closed when the test that opened them ends. */
export function useContexts(suite: Suite): { newPage: (options?: ContextOptions) => Promise<Page> } {
  const open: BrowserContext[] = [];
  afterEach(async () => {
    await Promise.all(open.splice(0).map((context) => context.close()));
  });
  return {
    async newPage(options = {}) {
      const context = await newContext(suite, options);
      open.push(context);
      return context.newPage();
    },
  };
}

export interface PageOptions extends ContextOptions {
  /** Fixtures loaded over the stand-in's default ones when it is reset before each test. */
  fixtures?: () => readonly unknown[];
  /** The account the page is signed in as before each test. */
  signedInAs?: Account;
  /**
   * One context for all of the file's tests, which keep its HTTP cache: each test gets a new
   * page of it, and its local storage is cleared when the test ends.
   */
  shareContext?: boolean;
}

/** For each test: the stand-in reset, then a page set up by `options`, the test's until it ends. */
export function usePage(suite: Suite, options: PageOptions = {}): { readonly page: Page; readonly context: BrowserContext } {
  let page: Page | undefined;
  const contexts = options.shareContext ? undefined : useContexts(suite);
  const openPage = contexts ? () => contexts.newPage(options) : sharedContextPages(suite, options);
  beforeEach(async () => {
    await resetStandIn(suite.standIn, options.fixtures?.());
    page = await openPage();
    if (options.signedInAs) await signIn(page, options.signedInAs, suite.standIn.pageUrl);
  });
  const opened = (): Page => {
    if (!page) throw new Error("the test's page is not open yet");
    return page;
  };
  return {
    get page() {
      return opened();
    },
    get context() {
      return opened().context();
    },
  };
}

/** Pages of one context for the whole file, each closed with its local storage cleared when its test ends. */
function sharedContextPages(suite: Suite, options: ContextOptions): () => Promise<Page> {
  let context: BrowserContext | undefined;
  const pages: Page[] = [];
  beforeAll(async () => {
    context = await newContext(suite, options);
  });
  afterAll(async () => {
    await context?.close();
  });
  afterEach(async () => {
    for (const page of pages.splice(0)) {
      await page.evaluate(() => window.localStorage.clear());
      await page.close();
    }
  });
  return async () => {
    if (!context) throw new Error("the file's context is not open yet");
    const page = await context.newPage();
    pages.push(page);
    return page;
  };
}
