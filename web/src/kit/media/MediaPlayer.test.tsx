import { act, fireEvent, render, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { MediaPlayer, MediaPlayerAudio, MediaPlayerControls, MediaPlayerDownload, MediaPlayerPlay, MediaPlayerVideo } from "./MediaPlayer";

let paused = true;

beforeEach(() => {
  paused = true;
  vi.spyOn(HTMLMediaElement.prototype, "paused", "get").mockImplementation(() => paused);
  vi.spyOn(HTMLMediaElement.prototype, "play").mockImplementation(function (this: HTMLMediaElement) {
    paused = false;
    this.dispatchEvent(new Event("play"));
    return Promise.resolve();
  });
  vi.spyOn(HTMLMediaElement.prototype, "pause").mockImplementation(function (this: HTMLMediaElement) {
    paused = true;
    this.dispatchEvent(new Event("pause"));
  });
});

function renderVideo(extra?: ReactNode, autoHide = false) {
  render(
    <MediaPlayer autoHide={autoHide}>
      <MediaPlayerVideo data-testid="media" src="/clip.mp4" />
      <MediaPlayerControls>
        <MediaPlayerPlay />
        {extra}
      </MediaPlayerControls>
    </MediaPlayer>,
  );
  const player = screen.getByRole("region", { name: "Media player" });
  const media = screen.getByTestId("media") as HTMLVideoElement;
  return { player, media, press: (key: string, init: KeyboardEventInit = {}) => fireEvent.keyDown(player, { key, ...init }) };
}

describe("media player keys", () => {
  it("plays and pauses with space and k", () => {
    const { media, press } = renderVideo();
    press(" ");
    expect(media.play).toHaveBeenCalledTimes(1);
    press("k");
    expect(media.pause).toHaveBeenCalledTimes(1);
  });

  it("changes volume by 0.1, mutes, loops and steps through the speeds", () => {
    const { media, press } = renderVideo();
    media.volume = 0.5;
    press("ArrowUp");
    expect(media.volume).toBeCloseTo(0.6);
    press("ArrowDown");
    press("ArrowDown");
    expect(media.volume).toBeCloseTo(0.4);
    press("m");
    expect(media.muted).toBe(true);
    press("r");
    expect(media.loop).toBe(true);
    press(">");
    press(">");
    expect(media.playbackRate).toBe(1.5);
    press("<");
    expect(media.playbackRate).toBe(1.25);
    for (let step = 0; step < 10; step++) press("<");
    expect(media.playbackRate).toBe(0.5);
  });

  it("seeks 5 s with the arrows and 10 s with j and l, never before the start", () => {
    const { media, press } = renderVideo();
    media.currentTime = 20;
    press("ArrowRight");
    expect(media.currentTime).toBe(25);
    press("j");
    expect(media.currentTime).toBe(15);
    press("l");
    press("ArrowLeft");
    expect(media.currentTime).toBe(20);
    media.currentTime = 3;
    press("ArrowLeft");
    expect(media.currentTime).toBe(0);
  });

  it("seeks audio with the arrows only while Shift is held", () => {
    render(
      <MediaPlayer>
        <MediaPlayerAudio data-testid="media" src="/clip.mp3" />
      </MediaPlayer>,
    );
    const player = screen.getByRole("region", { name: "Media player" });
    const media = screen.getByTestId("media") as HTMLAudioElement;
    media.currentTime = 10;
    fireEvent.keyDown(player, { key: "ArrowRight" });
    expect(media.currentTime).toBe(10);
    fireEvent.keyDown(player, { key: "ArrowRight", shiftKey: true });
    expect(media.currentTime).toBe(15);
  });

  it("downloads only when the player has a download button", () => {
    const click = vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(() => undefined);
    const { press } = renderVideo(<MediaPlayerDownload />);
    press("d");
    expect(click).toHaveBeenCalledTimes(1);
    expect((click.mock.contexts[0] as HTMLAnchorElement).href).toContain("/clip.mp4");
  });

  it("ignores the keys without a download button and with a modifier", () => {
    const click = vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(() => undefined);
    const { media, press } = renderVideo();
    press("d");
    press("k", { ctrlKey: true });
    expect(click).not.toHaveBeenCalled();
    expect(media.play).not.toHaveBeenCalled();
  });

  it("hears keys only while it has the focus", async () => {
    render(
      <>
        <button type="button">fora</button>
        <MediaPlayer>
          <MediaPlayerVideo data-testid="media" />
        </MediaPlayer>
      </>,
    );
    await userEvent.click(screen.getByRole("button", { name: "fora" }));
    await userEvent.keyboard("k");
    expect(HTMLMediaElement.prototype.play).not.toHaveBeenCalled();
    screen.getByRole("region", { name: "Media player" }).focus();
    await userEvent.keyboard("k");
    expect(HTMLMediaElement.prototype.play).toHaveBeenCalledTimes(1);
  });
});

describe("auto-hide", () => {
  it("hides the controls 3 s after the last activity while playing, and shows them when paused", () => {
    vi.useFakeTimers();
    try {
      const { player, press } = renderVideo(undefined, true);
      press("k");
      act(() => vi.advanceTimersByTime(2_900));
      expect(player).toHaveAttribute("data-controls", "visible");
      fireEvent.pointerMove(player);
      act(() => vi.advanceTimersByTime(2_900));
      expect(player).toHaveAttribute("data-controls", "visible");
      act(() => vi.advanceTimersByTime(200));
      expect(player).toHaveAttribute("data-controls", "hidden");
      press("k");
      expect(player).toHaveAttribute("data-controls", "visible");
      act(() => vi.advanceTimersByTime(10_000));
      expect(player).toHaveAttribute("data-controls", "visible");
    } finally {
      vi.useRealTimers();
    }
  });

  it("stays visible while playing when auto-hide is off", () => {
    vi.useFakeTimers();
    try {
      const { player, press } = renderVideo();
      press("k");
      act(() => vi.advanceTimersByTime(10_000));
      expect(player).toHaveAttribute("data-controls", "visible");
    } finally {
      vi.useRealTimers();
    }
  });
});
