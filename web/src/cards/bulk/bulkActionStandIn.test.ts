// A bulk delete against the stand-in service, settled by the completion event on the
// user's channel before any poll. The stand-in publishes under the loopback stage word,
// so the test subscribes that channel name itself.
import { QueryClient } from "@tanstack/react-query";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { asChannelHandlers } from "../../core/realtime/channelRegistry";
import { findHandler } from "../../core/realtime/channelHooks";
import { createRealtimeConnections, type RealtimeConnections } from "../../core/realtime/connections";
import { signIn } from "../../test/session";
import { forwardApiToStandIn, standInForThisFile, standInRealtimeSettings } from "../../test/standInProcess";
import { bulkDeleteCards } from "./bulkCardActions";
import { waitForBulkAction } from "./bulkActionWaiters";
import { userCardEvents } from "../cardEvents";

const CARDS_FIXTURE = join(import.meta.dirname, "../../../../tests/service/fixtures/cards.json");
const standIn = standInForThisFile();
let connections: RealtimeConnections;

async function control(method: string, path: string, body?: unknown): Promise<unknown> {
  const init: RequestInit = { method };
  if (body !== undefined) Object.assign(init, { headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
  const answer = await fetch(`${standIn.apiUrl}/__standin${path}`, init);
  return answer.status === 204 ? null : answer.json();
}

const USER_CHANNEL = "private-dev.user.1";

function subscribeUserChannel(queryClient: QueryClient): void {
  const handlers = asChannelHandlers(userCardEvents({ queryClient, userId: 1, invalidateTrash: () => undefined }));
  connections.realtimeClient.subscribe(USER_CHANNEL).bind_global((name: string, data: unknown) => findHandler(handlers, name)?.(data));
}

beforeEach(async () => {
  signIn({ token: "fixture-token-ana" });
  forwardApiToStandIn(standIn);
  await control("POST", "/fixtures", JSON.parse(readFileSync(CARDS_FIXTURE, "utf8")));
  connections = createRealtimeConnections(standInRealtimeSettings(standIn));
});

afterEach(() => connections.close());

it("settles a bulk delete by its completion event, without temporary ids and before any poll", async () => {
  subscribeUserChannel(new QueryClient());
  await vi.waitFor(
    async () => {
      const { channels } = (await control("GET", "/realtime/channels")) as { channels: Record<string, unknown> };
      expect(Object.keys(channels)).toContain(USER_CHANNEL);
    },
    { timeout: 8_000 },
  );

  const start = await bulkDeleteCards({ card_ids: [501, 1_700_000_000_000.25, 503] });
  await expect(waitForBulkAction(start.bulk_action_id)).resolves.toMatchObject({
    bulk_action_id: start.bulk_action_id,
    action: "delete",
    status: "completed",
    succeeded_count: 2,
    skipped_count: 0,
  });

  const { requests } = (await control("GET", "/requests")) as { requests: { method: string; path: string; body: unknown }[] };
  expect(requests.filter((request) => request.path !== "/broadcasting/auth").map((request) => `${request.method} ${request.path}`)).toEqual([
    "POST /card/bulk-delete",
  ]);
  expect(requests.find((request) => request.path === "/card/bulk-delete")?.body).toEqual({ card_ids: [501, 503] });
});
