import { afterEach, describe, expect, it, vi } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "cards"] });

// Environment 9 of enterprise 3, which Ana owns, with its columns 91 and 92; in environment 10 Ana may only comment.
const CHANNEL = "private-dev.enterprise.3.environment.9";
const UUID = "cccccccc-0000-4000-8000-000000000001";
const SENDER = { "X-Socket-ID": "123.456" };

let published = [];

function listen() {
  published = [];
  const { realtime } = standIn.service;
  const publish = realtime.publish.bind(realtime);
  vi.spyOn(realtime, "publish").mockImplementation((event) => {
    published.push({ ...event, data: typeof event.data === "string" ? JSON.parse(event.data) : event.data });
    return publish(event);
  });
}

afterEach(() => vi.restoreAllMocks());

describe("card changes announced on the environment's channel", () => {
  it("tells a card's creation, change, move and deletion, leaving out the sender", async () => {
    listen();
    const { card } = (await standIn.call("POST", "/card", { body: { uuid: UUID, title: "Novo", pipeline_id: 91 }, headers: SENDER })).body;
    await standIn.call("PATCH", `/card/${card.id}`, { body: { title: "Renomeado" }, headers: SENDER });
    await standIn.call("PUT", "/card/priority", { body: { card_id: card.id, priority: "high" } });
    await standIn.call("PATCH", `/card/${card.id}`, { body: { pipeline_id: 92 }, headers: SENDER });
    await standIn.call("DELETE", `/card/${card.id}`, { headers: SENDER });

    expect(published.map(({ channels, name, socketId }) => [channels, name, socketId])).toEqual([
      [[CHANNEL], "card.created", "123.456"],
      [[CHANNEL], "card.updated", "123.456"],
      [[CHANNEL], "card.updated", undefined],
      [[CHANNEL], "card.moved", "123.456"],
      [[CHANNEL], "card.deleted", "123.456"],
    ]);
    const [created, updated, , moved, deleted] = published.map(({ data }) => data);
    const link = { card_id: card.id, environment_id: 9, card_pivot_id: card.card_pivots[0].id };
    expect(created).toMatchObject({ environment_id: 9, pipeline_id: 91, top: false, belongs_to_environment: true, card: { ...link, pipeline_id: 91, card: { id: card.id, uuid: UUID, title: "Novo" } } });
    expect(created.card.card).not.toHaveProperty("history");
    expect(updated).toMatchObject({ pipeline_id: 91, card: { card: { title: "Renomeado" } } });
    expect(moved).toMatchObject({ card_id: card.id, from: { pipeline_id: 91 }, to: { pipeline_id: 92 }, card: { ...link, pipeline_id: 92 } });
    expect(deleted).toEqual({ environment_id: 9, pipeline_id: 92, card_id: card.id, parent_card_id: null });
  });

  it("tells nothing of a refused change", async () => {
    listen();
    expect((await standIn.call("POST", "/card", { body: { uuid: UUID, title: "Novo", pipeline_id: 101 } })).status).toBe(403);
    expect((await standIn.call("PATCH", "/card/999999", { body: { title: "x" } })).status).toBe(404);
    expect(published).toEqual([]);
  });
});
