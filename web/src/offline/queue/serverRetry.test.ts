import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { withServerRetry } from "./serverRetry";

const serverError = (status = 500) => Object.assign(new Error(`status ${status}`), { response: { status } });

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
});

afterEach(() => {
  vi.useRealTimers();
});

describe("withServerRetry", () => {
  it("tries again 400 ms and then 900 ms after a server error, then gives up with the last error", async () => {
    const call = vi.fn().mockRejectedValue(serverError(503));
    const result = withServerRetry(call);
    const settled = expect(result).rejects.toMatchObject({ response: { status: 503 } });

    await vi.advanceTimersByTimeAsync(0);
    expect(call).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(399);
    expect(call).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(call).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(899);
    expect(call).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(1);
    expect(call).toHaveBeenCalledTimes(3);

    await settled;
    await vi.advanceTimersByTimeAsync(10_000);
    expect(call).toHaveBeenCalledTimes(3);
  });

  it("answers the first success", async () => {
    const call = vi.fn().mockRejectedValueOnce(serverError()).mockResolvedValueOnce("ok");
    const result = withServerRetry(call);
    await vi.advanceTimersByTimeAsync(400);
    await expect(result).resolves.toBe("ok");
    expect(call).toHaveBeenCalledTimes(2);
  });

  it.each([
    ["a client error", serverError(499)],
    ["an error without a status", new Error("offline")],
  ])("does not repeat %s", async (_name, error) => {
    const call = vi.fn().mockRejectedValue(error);
    await expect(withServerRetry(call)).rejects.toBe(error);
    expect(call).toHaveBeenCalledTimes(1);
  });
});
