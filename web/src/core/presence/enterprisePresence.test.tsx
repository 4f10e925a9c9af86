import { renderHook, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import { describe, expect, it, onTestFinished } from "vitest";
import { realtimeClient } from "../realtime/realtimeClient";
import { scriptApi } from "../enterprise/testing";
import { PRESENCE_SNAPSHOT_EVENT, useEnterprisePresence } from "./enterprisePresence";

// The page's own connection, told that it is connected (again).
const connected = () => realtimeClient.connection.emit("connected", undefined);

function snapshotEvents(): unknown[] {
  const details: unknown[] = [];
  const listener = (event: Event) => details.push((event as CustomEvent).detail);
  window.addEventListener(PRESENCE_SNAPSHOT_EVENT, listener);
  onTestFinished(() => window.removeEventListener(PRESENCE_SNAPSHOT_EVENT, listener));
  return details;
}

describe("useEnterprisePresence", () => {
  it("loads the snapshot at once and on every connection, and sends it as {members}", async () => {
    const statuses = ["online", "away"];
    scriptApi({
      "GET /presence/enterprise/3": () => HttpResponse.json({ users: [{ user_id: 7, status: statuses.shift(), away_type: statuses.length ? null : "idle" }] }),
    });
    const events = snapshotEvents();
    const { result, unmount } = renderHook(() => useEnterprisePresence(3));
    await waitFor(() => expect(result.current).toEqual([{ id: 7, name: "", status: "online", away_type: null }]));
    connected();
    await waitFor(() => expect(result.current).toEqual([{ id: 7, name: "", status: "away", away_type: "idle" }]));
    expect(events).toEqual([{ members: [{ id: 7, name: "", status: "online", away_type: null }] }, { members: result.current }]);
    unmount();
    connected();
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(events).toHaveLength(2);
  });

  it("drops an answer overtaken by a newer request, and keeps the list on a failure", async () => {
    let releaseFirst = () => {};
    const answers = [
      () => new Promise<Response>((resolve) => (releaseFirst = () => resolve(HttpResponse.json({ users: [{ user_id: 1, status: "online" }] })))),
      () => HttpResponse.json({ users: [{ user_id: 2, status: "online" }] }),
      () => new Response(null, { status: 500 }),
    ];
    const calls = scriptApi({ "GET /presence/enterprise/3": () => (answers.shift() ?? answers[0])() });
    const { result } = renderHook(() => useEnterprisePresence(3));
    connected();
    await waitFor(() => expect(result.current.map((member) => member.id)).toEqual([2]));
    releaseFirst();
    connected();
    await waitFor(() => expect(calls).toHaveLength(3));
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(result.current.map((member) => member.id)).toEqual([2]);
  });
});
