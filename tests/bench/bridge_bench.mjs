// Start-up to the first bridge answer, and the median bridge round trip, of the real program.
// Run with tests/bench/bridge_bench.sh (Xvfb and a private session bus); not part of `make test`.

import { launchApp } from "../desktop/harness/desktop.mjs";

const started = performance.now();
const app = await launchApp();
const firstAnswer = await app.invoke("get_idle_seconds");
const toFirstAnswer = performance.now() - started;

const roundTrips = await app.session.executeAsync(`
  const done = arguments[0];
  (async () => {
    const times = [];
    for (let i = 0; i < 500; i++) {
      const before = performance.now();
      await window.__OXEL_BRIDGE__.invoke("get_idle_seconds", {});
      times.push(performance.now() - before);
    }
    done(times);
  })();`);
await app.quit();

roundTrips.sort((a, b) => a - b);
const median = roundTrips[Math.floor(roundTrips.length / 2)];
console.log(JSON.stringify({
  // Includes starting WebKitWebDriver and its session, which launches the program.
  start_to_first_answer_ms: Math.round(toFirstAnswer),
  first_answer_ok: typeof firstAnswer.value === "number",
  round_trip_median_ms: Number(median.toFixed(3)),
  round_trip_p95_ms: Number(roundTrips[Math.floor(roundTrips.length * 0.95)].toFixed(3)),
}));
