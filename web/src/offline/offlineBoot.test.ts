import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { QUEUE_POLL_MS, startOfflineStore } from "./offlineBoot";
import { runQueue } from "./queue/runQueue";
import { startQueue } from "./queue/startQueue";
import { handlerFor } from "./queue/entityRegistry";
import { ENVIRONMENT_SETTINGS_ENTITY } from "../environments/environmentSettings";

vi.mock("./queue/runQueue", () => ({ runQueue: vi.fn(() => Promise.resolve()) }));
vi.mock("./queue/startQueue", () => ({ startQueue: vi.fn(() => Promise.resolve()) }));

const online = (value: boolean) => vi.spyOn(navigator, "onLine", "get").mockReturnValue(value);

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
});

afterEach(() => {
  vi.useRealTimers();
});

describe("offline store start", () => {
  it("starts the queue once per page, then runs it on 'online' and every 30 s while online", async () => {
    const stop = startOfflineStore();
    await vi.waitFor(() => expect(runQueue).toHaveBeenCalledTimes(1));
    expect(startQueue).toHaveBeenCalledTimes(1);
    expect(handlerFor(ENVIRONMENT_SETTINGS_ENTITY)).toBeDefined();

    // a re-mount re-installs only the triggers
    stop();
    const stopAgain = startOfflineStore();
    expect(startQueue).toHaveBeenCalledTimes(1);

    window.dispatchEvent(new Event("online"));
    expect(runQueue).toHaveBeenCalledTimes(2);

    online(false);
    vi.advanceTimersByTime(QUEUE_POLL_MS);
    expect(runQueue).toHaveBeenCalledTimes(2);
    online(true);
    vi.advanceTimersByTime(QUEUE_POLL_MS);
    expect(runQueue).toHaveBeenCalledTimes(3);

    stopAgain();
    window.dispatchEvent(new Event("online"));
    vi.advanceTimersByTime(QUEUE_POLL_MS);
    expect(runQueue).toHaveBeenCalledTimes(3);
  });
});
