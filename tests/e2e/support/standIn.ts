// Starts the local stand-in service on a free port, serving the e2e page with that port put in.
import { existsSync } from "node:fs";
import { join } from "node:path";
import { startService, type RunningService } from "../../service/server.mjs";

export type StandIn = RunningService & { pageUrl: string };

export async function startStandIn(): Promise<StandIn> {
  const buildDir = process.env.OXEL_E2E_BUILD_DIR ?? "";
  if (!existsSync(join(buildDir, "index.html"))) {
    throw new Error(`no e2e page in ${buildDir}: build it with "cmake --build build --target test_page_web"`);
  }
  const pagePortMark = process.env.OXEL_E2E_PORT_MARK ?? "";
  const service = await startService({ staticDir: buildDir, pagePortMark });
  return { ...service, pageUrl: service.pageUrl ?? "" };
}

/** Empties the stand-in's state and loads the given fixtures over its default ones, in order. */
export async function resetStandIn(standIn: StandIn, fixtures: readonly unknown[] = []): Promise<void> {
  await fetch(`${standIn.apiUrl}/__standin/reset`, { method: "POST" });
  await loadFixtures(standIn, fixtures);
}

/** Loads the given fixtures over the stand-in's state, in order. */
export async function loadFixtures(standIn: StandIn, fixtures: readonly unknown[]): Promise<void> {
  for (const fixture of fixtures) {
    await fetch(`${standIn.apiUrl}/__standin/fixtures`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(fixture),
    });
  }
}

/** One code or link the stand-in "sent" instead of e-mailing it or sending it by WhatsApp. */
export interface SentMessage {
  to: string;
  channel: "email" | "whatsapp";
  kind: string;
  code: string | null;
  link: string | null;
}

/** What the stand-in "sent" to an address, oldest first. */
export async function outbox(standIn: StandIn, to: string): Promise<SentMessage[]> {
  const answer = await fetch(`${standIn.apiUrl}/__standin/outbox?to=${encodeURIComponent(to)}`);
  return ((await answer.json()) as { messages: SentMessage[] }).messages;
}
