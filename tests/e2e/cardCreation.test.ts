// Card creation from the create-task dialog: Ana opens it with Ctrl+N on a board, creates
// a task in the board's first column with "Criar e abrir", then a private task from the
// home page; both are still there after a reload.
import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { useCardPages } from "./support/cardPages";
import { ACME, fixture, VENDAS } from "./support/fixtures";
import { ANA, signIn } from "./support/session";

const VENDAS_ID = 9;
// Waits allow for a loaded machine: the first open loads the dialog and task-details modules.
const SLOW = { timeout: 20_000 };
const LONG_TEST = 150_000;

interface StoredCard {
  id: number;
  uuid: string;
  title: string;
  private?: boolean;
  user_id: number;
  card_pivots: { environment_id: number; pipeline_id: number }[];
}

const cards = useCardPages(() => [fixture("cards")]);
let page: Page;

beforeEach(() => {
  page = cards.page;
});

const stored = async (title: string) => (await cards.cardRecords<StoredCard>()).find((card) => card.title === title);

async function createWithShortcut(title: string, button: "Criar" | "Criar e abrir") {
  const dialog = page.locator("[data-slot=create-task-dialog]");
  // the key is heard once the page's frame is up: press until the dialog answers
  await expect
    .poll(async () => {
      await page.keyboard.press("Control+n");
      return dialog.isVisible();
    }, SLOW)
    .toBe(true);
  await dialog.getByRole("textbox", { name: "Nome da tarefa" }).fill(title, SLOW);
  const create = dialog.getByRole("button", { name: button, exact: true });
  await expect.poll(() => create.isEnabled(), SLOW).toBe(true);
  await create.click();
  await dialog.waitFor({ state: "detached", ...SLOW });
}

describe("card creation", () => {
  it(
    "makes an environment task with Ctrl+N and Criar e abrir, and a private one, both kept after a reload",
    async () => {
      await signIn(page, ANA, cards.suite.standIn.pageUrl);
      await page.goto(`${cards.suite.standIn.pageUrl}/c/${ACME}/e/${VENDAS}/k`);
      await page.locator("[data-slot=kanban-board], [data-slot=kanban-column]").first().waitFor(SLOW);

      await page.locator("body").click();
      await createWithShortcut("Tarefa do quadro", "Criar e abrir");
      // the new card's face on the board has the same heading: look in the opened details
      await page.locator("[data-slot=task-details]").getByRole("heading", { name: "Tarefa do quadro" }).waitFor(SLOW);
      await expect.poll(async () => (await stored("Tarefa do quadro"))?.card_pivots[0]?.environment_id, SLOW).toBe(VENDAS_ID);

      await page.goto(`${cards.suite.standIn.pageUrl}/c/${ACME}`);
      await page.locator("body").click();
      await createWithShortcut("Tarefa pessoal", "Criar");
      await expect.poll(async () => (await stored("Tarefa pessoal"))?.private, SLOW).toBe(true);

      const privateTask = await stored("Tarefa pessoal");
      await page.goto(`${cards.suite.standIn.pageUrl}/c/${ACME}/e/${VENDAS}/k`);
      await page.reload();
      await page.getByText("Tarefa do quadro").first().waitFor(SLOW);
      await page.goto(`${cards.suite.standIn.pageUrl}/c/${ACME}/e/${VENDAS}/k?task_id=${privateTask?.uuid}`);
      await page.locator("[data-slot=task-details]").getByRole("heading", { name: "Tarefa pessoal" }).waitFor(SLOW);
    },
    LONG_TEST,
  );
});
