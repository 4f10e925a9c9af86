import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { openConsolePage } from "./support/console";
import { fixture } from "./support/fixtures";
import { usePage } from "./support/pages";
import { useStandInAndBrowser } from "./support/suite";

const suite = useStandInAndBrowser();
const DIAS = "e1f2a3b4-c5d6-4e7f-8091-a2b3c4d5e6f1";

let page: Page;

const asset = (id: number, target: string) => ({ id, target, kind: "installer", installer_url: `https://downloads.oxel.test/${id}`, file_size: 52_428_800 });

const opened = usePage(suite, {
  fixtures: () => [
    fixture("clients"),
    {
      releases: [
        { id: 1, version: "1.0.50", status: "published", is_critical: false, rollout_percent: 100, created_at: "2026-03-01T10:00:00Z", published_at: "2026-03-02T10:00:00Z", assets: [asset(11, "linux-x86_64")] },
        { id: 2, version: "1.0.51", status: "draft", is_critical: false, rollout_percent: 100, created_at: "2026-03-05T10:00:00Z", published_at: null, assets: [asset(21, "linux-x86_64")] },
      ],
    },
  ],
  shareContext: true,
});

beforeEach(() => {
  page = opened.page;
});

const url = (path: string) => `${suite.standIn.pageUrl}${path}`;

const openSignedIn = (path: string) => openConsolePage(page, suite.standIn.pageUrl, path);

describe("the console's lists", () => {
  it("moves a follow-up client to Concluído, which takes it off the follow-up list", async () => {
    await openSignedIn("/admin/clientes/follow-up");
    const row = page.getByRole("row").filter({ hasText: "Carla Dias" });
    await row.getByRole("button", { name: "Follow-up" }).click();
    await page.getByRole("menuitem", { name: "Concluído" }).click();
    await page.getByText("Nenhum cliente encontrado para este filtro.").waitFor();
    expect(await page.getByRole("row").filter({ hasText: "Carla Dias" }).count()).toBe(0);
  });

  it("opens a workspace's detail from its row", async () => {
    await openSignedIn("/admin/espacos");
    await page.getByRole("cell", { name: "Carla Dias" }).click();
    await page.waitForURL(url(`/admin/espacos/${DIAS}`));
    await page.getByRole("region", { name: "Pessoas vinculadas" }).getByRole("cell", { name: "Gerente" }).waitFor();
  });

  it("publishes a draft as critical: its platform card shows it, and the updater's /releases/latest lists it as critical", async () => {
    await openSignedIn("/admin/releases");
    const row = page.getByRole("row").filter({ hasText: "1.0.51" });
    await row.getByRole("button", { name: "Publicar" }).click();
    await page.getByRole("menuitem", { name: "Publicar como crítica" }).click();
    await page.getByRole("alertdialog").getByRole("button", { name: "Confirmar e publicar crítica" }).click();
    const linux = page.getByRole("region", { name: "Linux (x86_64)" });
    await linux.getByText("1.0.51").waitFor();
    await linux.getByText("Crítica").waitFor();
    const latest = (await (await fetch(`${suite.standIn.apiUrl}/api/releases/latest`)).json()) as Record<string, { version: string; is_critical: boolean }>;
    expect(latest["linux-x86_64"]).toMatchObject({ version: "1.0.51", is_critical: true });
  });
});
