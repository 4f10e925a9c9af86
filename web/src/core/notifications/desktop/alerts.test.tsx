import { renderHook, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeReply } from "../../../test/fakeShell";
import { requestWindowAttention } from "./attention";
import { NOTIFICATION_SOUND_URL, usePlayNotificationSound } from "./sound";

afterEach(() => vi.restoreAllMocks());

function spyOnAudio() {
  const played = vi.spyOn(HTMLMediaElement.prototype, "play").mockImplementation(function (this: HTMLMediaElement) {
    return Promise.resolve();
  });
  return played;
}

describe("usePlayNotificationSound", () => {
  it.each<[string, FakeReply | undefined, number]>([
    ["the shell playing its clip leaves the page's clip silent", true, 0],
    ["the shell declining plays the page's clip", false, 1],
    ["the shell failing plays the page's clip", () => Promise.reject("no sound"), 1],
    ["a browser plays the page's clip", undefined, 1],
  ])("%s", async (_case, answer, expected) => {
    const shell = answer === undefined ? null : installFakeShell({ play_notification_sound: answer });
    const played = spyOnAudio();
    const { result } = renderHook(() => usePlayNotificationSound(5));
    result.current();
    if (shell) await waitFor(() => expect(shell.callsOf("play_notification_sound")).toHaveLength(1));
    await new Promise((resolve) => setTimeout(resolve, 0));
    await waitFor(() => expect(played).toHaveBeenCalledTimes(expected));
    if (expected) {
      const audio = played.mock.contexts[0] as HTMLAudioElement;
      expect(audio.src).toContain(NOTIFICATION_SOUND_URL);
      expect(audio.volume).toBe(0.7);
    }
  });

  it("plays nothing before a user id and ignores a refused play", async () => {
    const played = spyOnAudio();
    const { result, rerender } = renderHook(({ userId }) => usePlayNotificationSound(userId), { initialProps: { userId: null as number | null } });
    result.current();
    expect(played).not.toHaveBeenCalled();
    played.mockRejectedValue(new DOMException("not allowed", "NotAllowedError"));
    rerender({ userId: 5 });
    expect(() => result.current()).not.toThrow();
    expect(played).toHaveBeenCalledOnce();
  });
});

describe("requestWindowAttention", () => {
  it.each([
    [true, "visible", []],
    [false, "visible", [{ value: 2 }]],
    [true, "hidden", [{ value: 2 }]],
  ] as const)("focused %s and %s asks %j", async (focused, visibility, expected) => {
    const shell = installFakeShell({ "plugin:window|request_user_attention": null });
    vi.spyOn(document, "hasFocus").mockReturnValue(focused);
    vi.spyOn(document, "visibilityState", "get").mockReturnValue(visibility);
    requestWindowAttention();
    await Promise.resolve();
    expect(shell.callsOf("plugin:window|request_user_attention")).toEqual(expected);
  });
});
