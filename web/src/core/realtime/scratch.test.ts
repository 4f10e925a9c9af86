import Pusher from "pusher-js";
import { spawn } from "node:child_process";
import { http, passthrough } from "msw";
import { it, expect } from "vitest";
import { server } from "../../test/server";

it("connects", async () => {
  const child = spawn(process.execPath, ["../tests/service/server.mjs", "--port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
  const line: string = await new Promise((resolve) => child.stdout.once("data", (d) => resolve(String(d))));
  const apiUrl = JSON.parse(line).api as string;
  const port = Number(new URL(apiUrl).port);
  server.use(http.all(`${apiUrl}/*`, () => passthrough()));
  console.log("WebSocket global", typeof WebSocket, String(WebSocket).slice(0, 60));
  const p = new Pusher("standin-app-key", { cluster: "mt1", wsHost: "127.0.0.1", wsPort: port, wssPort: port, forceTLS: false, enabledTransports: ["ws", "wss"], disableStats: true,
    channelAuthorization: { customHandler: (params, cb) => { fetch(`${apiUrl}/api/broadcasting/auth`, { method: "POST", headers: { "Content-Type": "application/json", Authorization: "Bearer fixture-token-ana" }, body: JSON.stringify({ socket_id: params.socketId, channel_name: params.channelName }) }).then(r => r.json()).then(d => cb(null, d), e => cb(e, null)); } } });
  const got = await new Promise((resolve) => {
    const ch = p.subscribe("private-dev.user.1");
    ch.bind("pusher:subscription_succeeded", async () => {
      await fetch(`${apiUrl}/__standin/realtime/events`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ channel: "private-dev.user.1", name: "hello", data: { a: 1 } }) });
    });
    ch.bind("hello", resolve);
  });
  expect(got).toEqual({ a: 1 });
  console.log("runtime", String((Pusher as unknown as { Runtime: { getWebSocketAPI: () => unknown } }).Runtime.getWebSocketAPI()).slice(0, 80));
  p.disconnect();
  child.kill();
});
