// What each key does in the media player.

export const PLAYBACK_SPEEDS = [0.5, 0.75, 1, 1.25, 1.5, 1.75, 2] as const;

export type MediaCommand =
  | { kind: "toggle-play" }
  | { kind: "fullscreen" }
  | { kind: "mute" }
  | { kind: "seek-by"; seconds: number }
  | { kind: "volume-by"; delta: number }
  | { kind: "speed-step"; direction: 1 | -1 }
  | { kind: "captions" }
  | { kind: "download" }
  | { kind: "picture-in-picture" }
  | { kind: "loop" };

interface KeyInput {
  key: string;
  shiftKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
}

/** The command of a key press, or undefined. Audio players seek with the arrows only while Shift is held. */
export function mediaCommandOf(event: KeyInput, isAudio: boolean): MediaCommand | undefined {
  if (event.ctrlKey || event.metaKey || event.altKey) return undefined;
  switch (event.key) {
    case " ":
    case "k":
      return { kind: "toggle-play" };
    case "f":
      return { kind: "fullscreen" };
    case "m":
      return { kind: "mute" };
    case "ArrowRight":
    case "ArrowLeft":
      if (isAudio && !event.shiftKey) return undefined;
      return { kind: "seek-by", seconds: event.key === "ArrowRight" ? 5 : -5 };
    case "ArrowUp":
      return { kind: "volume-by", delta: 0.1 };
    case "ArrowDown":
      return { kind: "volume-by", delta: -0.1 };
    case ">":
      return { kind: "speed-step", direction: 1 };
    case "<":
      return { kind: "speed-step", direction: -1 };
    case "c":
      return { kind: "captions" };
    case "d":
      return { kind: "download" };
    case "p":
      return { kind: "picture-in-picture" };
    case "r":
      return { kind: "loop" };
    case "j":
      return { kind: "seek-by", seconds: -10 };
    case "l":
      return { kind: "seek-by", seconds: 10 };
    default:
      return undefined;
  }
}

/** The next speed of the list in a direction; a speed off the list moves to its neighbour. */
export function stepSpeed(current: number, direction: 1 | -1): number {
  if (direction === 1) return PLAYBACK_SPEEDS.find((speed) => speed > current) ?? PLAYBACK_SPEEDS[PLAYBACK_SPEEDS.length - 1];
  return [...PLAYBACK_SPEEDS].reverse().find((speed) => speed < current) ?? PLAYBACK_SPEEDS[0];
}
