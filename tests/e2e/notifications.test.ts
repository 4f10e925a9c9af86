import type { BrowserContext, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { ACME } from "./support/fixtures";
import { ANA, signIn } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

const USER_CHANNEL = "private-dev.user.1";
const ENTERPRISE_USER_CHANNEL = "private-dev.enterprise.3.user.1";

interface Shown {
  title: string;
  body?: string;
}

const suite = useStandInAndBrowser();
let context: BrowserContext;
let page: Page;

beforeAll(async () => {
  context = await suite.browser.newContext();
  await context.grantPermissions(["notifications"], { origin: suite.standIn.pageUrl });
  // Every notification the page constructs is recorded before the browser shows it.
  await context.addInitScript(() => {
    const shown: { title: string; body?: string }[] = [];
    const Original = window.Notification;
    class Recording extends Original {
      constructor(title: string, options?: NotificationOptions) {
        shown.push({ title, body: options?.body });
        super(title, options);
      }
    }
    Object.assign(window, { Notification: Recording, __shownNotifications: shown });
  });
  page = await context.newPage();
});

afterAll(async () => {
  await context?.close();
});

const shownNotifications = () => page.evaluate(() => (window as unknown as { __shownNotifications: Shown[] }).__shownNotifications);

function publish(channels: string[], name: string, data: unknown): void {
  expect(suite.standIn.realtime.publish({ channels, name, data })).toBe(channels.length);
}

function systemItem(id: number, title: string, message: string) {
  return { id, notification_type: "card", enterprise_id: 3, context: { type: "e2e_notice", title, message } };
}

describe("the notification centre of a signed-in page", () => {
  it("toasts a system notification and shows one desktop notification for a chat message sent on two channels", async () => {
    await signIn(page, ANA, suite.standIn.pageUrl);
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/profile/profile-user`);
    const subscribed = (channel: string) => suite.standIn.realtime.channelsInfo()[channel]?.subscription_count;
    // The page's first start loads its code and the enterprise before it subscribes.
    await expect.poll(() => subscribed(USER_CHANNEL), { timeout: 20_000 }).toBe(1);
    await expect.poll(() => subscribed(ENTERPRISE_USER_CHANNEL), { timeout: 20_000 }).toBe(1);

    publish([USER_CHANNEL], ".notification.received", systemItem(9001, "Aviso da equipe", "O quadro foi atualizado"));
    await page.getByText("Aviso da equipe").waitFor();
    await page.getByText("O quadro foi atualizado").waitFor();

    publish([USER_CHANNEL, ENTERPRISE_USER_CHANNEL], ".chat.message.received", {
      chat_id: 12,
      notification_level: "all",
      chat: { kind: "direct", name: "Bruno Lima" },
      last_message: { id: 5001, author: { id: 2, name: "Bruno Lima" }, content: { text: "Pode revisar o contrato?" } },
    });
    await expect.poll(shownNotifications, { timeout: 10_000 }).toEqual([{ title: "Bruno Lima", body: "Pode revisar o contrato?" }]);
    // Events reach the page in order: once this toast shows, both copies of the message were handled.
    publish([USER_CHANNEL], ".notification.received", systemItem(9002, "Segundo aviso", "Tudo certo"));
    await page.getByText("Segundo aviso").waitFor();
    expect(await shownNotifications()).toHaveLength(1);
  });
});
