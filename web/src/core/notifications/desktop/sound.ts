// The notification sound: the shell's own clip, or the page's audio element when the shell
// cannot play it.

import { useCallback, useEffect, useRef } from "react";
import { isDesktopShell } from "../../shell/bridge";
import { playNotificationSound as playShellSound } from "../../shell/programCommands";

export const NOTIFICATION_SOUND_URL = "/SFX/quillon-new-notification-3-398649.mp3";
const VOLUME = 0.7;

function prepareAudio(): HTMLAudioElement {
  const audio = new Audio(NOTIFICATION_SOUND_URL);
  audio.preload = "auto";
  audio.volume = VOLUME;
  return audio;
}

function playAudio(audio: HTMLAudioElement | null): void {
  if (!audio) return;
  try {
    audio.currentTime = 0;
    void audio.play()?.catch(() => undefined);
  } catch {
    // a refused play is silent
  }
}

/** A stable function that plays the notification sound; the page's clip is made per signed-in user. */
export function usePlayNotificationSound(userId: number | string | null | undefined): () => void {
  const audio = useRef<HTMLAudioElement | null>(null);
  useEffect(() => {
    if (userId === null || userId === undefined) return;
    audio.current = prepareAudio();
  }, [userId]);

  return useCallback(() => {
    if (!isDesktopShell()) {
      playAudio(audio.current);
      return;
    }
    playShellSound().then(
      (played) => {
        if (!played) playAudio(audio.current);
      },
      () => playAudio(audio.current),
    );
  }, []);
}
