// An audio and video player with seek bar, volume, speed, loop, download, fullscreen and
// picture-in-picture, driven by the keyboard while it has the focus.

import { Download, Maximize, Minimize, PictureInPicture2, Pause, Play, Repeat, Subtitles, Volume1, Volume2, VolumeX } from "lucide-react";
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useRef,
  useState,
  type ComponentProps,
  type KeyboardEvent,
  type ReactNode,
} from "react";
import { cn } from "../cn";
import { Button } from "../ui/button";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../ui/dropdown-menu";
import { Slider } from "../ui/slider";
import { Tooltip, TooltipContent, TooltipProvider, TooltipTrigger } from "../ui/tooltip";
import { mediaCommandOf, PLAYBACK_SPEEDS, stepSpeed, type MediaCommand } from "./mediaKeys";

const AUTO_HIDE_MS = 3_000;
const VOLUME_INDICATOR_MS = 2_000;
const TOOLTIP_DELAY_MS = 600;

interface MediaState {
  playing: boolean;
  currentTime: number;
  duration: number;
  volume: number;
  muted: boolean;
  rate: number;
  loop: boolean;
  fullscreen: boolean;
}

interface MediaPlayerContextValue {
  attachMedia: (element: HTMLMediaElement | null) => void;
  state: MediaState;
  run: (command: MediaCommand) => void;
  seekTo: (seconds: number) => void;
  setVolume: (volume: number) => void;
  setRate: (rate: number) => void;
  controlsVisible: boolean;
  volumeIndicator: boolean;
  setSeeking: (seeking: boolean) => void;
  setMenuOpen: (open: boolean) => void;
  setHasDownload: (present: boolean) => void;
}

const MediaPlayerContext = createContext<MediaPlayerContextValue | null>(null);

function usePlayer(): MediaPlayerContextValue {
  const value = useContext(MediaPlayerContext);
  if (!value) throw new Error("MediaPlayer parts must be used within a MediaPlayer.");
  return value;
}

const INITIAL_STATE: MediaState = { playing: false, currentTime: 0, duration: 0, volume: 1, muted: false, rate: 1, loop: false, fullscreen: false };

function readState(media: HTMLMediaElement): Omit<MediaState, "fullscreen"> {
  return {
    playing: !media.paused,
    currentTime: media.currentTime,
    duration: Number.isFinite(media.duration) ? media.duration : 0,
    volume: media.volume,
    muted: media.muted,
    rate: media.playbackRate,
    loop: media.loop,
  };
}

const MEDIA_EVENTS = ["play", "pause", "timeupdate", "durationchange", "loadedmetadata", "volumechange", "ratechange", "ended", "seeked"] as const;

function isEditableTarget(target: EventTarget | null): boolean {
  return target instanceof Element && target.closest("input, textarea, select, [role='slider'], [contenteditable='true']") !== null;
}

function downloadSource(media: HTMLMediaElement): void {
  const source = media.currentSrc || media.src;
  if (!source) return;
  const link = document.createElement("a");
  link.href = source;
  link.download = "";
  link.rel = "noopener";
  document.body.append(link);
  link.click();
  link.remove();
}

interface MediaPlayerProps extends ComponentProps<"div"> {
  /** Hide the controls after a quiet period while playing. */
  autoHide?: boolean;
  children: ReactNode;
}

export function MediaPlayer({ autoHide = false, className, children, onKeyDown, onPointerMove, ...props }: MediaPlayerProps) {
  const media = useRef<HTMLMediaElement | null>(null);
  const root = useRef<HTMLDivElement | null>(null);
  const [mediaElement, setMediaElement] = useState<HTMLMediaElement | null>(null);
  const attachMedia = useCallback((element: HTMLMediaElement | null) => {
    media.current = element;
    setMediaElement(element);
  }, []);
  const [state, setState] = useState<MediaState>(INITIAL_STATE);
  const [idle, setIdle] = useState(false);
  const [volumeIndicator, setVolumeIndicator] = useState(false);
  const [seeking, setSeeking] = useState(false);
  const [menuOpen, setMenuOpen] = useState(false);
  const [hasDownload, setHasDownload] = useState(false);
  const hideTimer = useRef<number | undefined>(undefined);
  const volumeTimer = useRef<number | undefined>(undefined);

  useEffect(() => {
    const element = mediaElement;
    if (!element) return;
    const sync = () => setState((current) => ({ ...current, ...readState(element) }));
    sync();
    for (const name of MEDIA_EVENTS) element.addEventListener(name, sync);
    const onFullscreen = () => setState((current) => ({ ...current, fullscreen: document.fullscreenElement === root.current }));
    document.addEventListener("fullscreenchange", onFullscreen);
    return () => {
      for (const name of MEDIA_EVENTS) element.removeEventListener(name, sync);
      document.removeEventListener("fullscreenchange", onFullscreen);
    };
  }, [mediaElement]);

  const canHide = autoHide && state.playing && !seeking && !menuOpen;
  const controlsVisible = !(canHide && idle);

  const scheduleHide = useCallback(() => {
    window.clearTimeout(hideTimer.current);
    if (canHide) hideTimer.current = window.setTimeout(() => setIdle(true), AUTO_HIDE_MS);
  }, [canHide]);

  useEffect(() => {
    scheduleHide();
    return () => window.clearTimeout(hideTimer.current);
  }, [scheduleHide]);

  const showControls = () => {
    setIdle(false);
    scheduleHide();
  };

  useEffect(() => () => window.clearTimeout(volumeTimer.current), []);

  const flashVolume = () => {
    setVolumeIndicator(true);
    window.clearTimeout(volumeTimer.current);
    volumeTimer.current = window.setTimeout(() => setVolumeIndicator(false), VOLUME_INDICATOR_MS);
  };

  const seekTo = (seconds: number) => {
    const element = media.current;
    if (!element) return;
    const end = Number.isFinite(element.duration) ? element.duration : Infinity;
    element.currentTime = Math.min(Math.max(seconds, 0), end);
  };

  const setVolume = (volume: number) => {
    const element = media.current;
    if (!element) return;
    element.volume = Math.round(Math.min(Math.max(volume, 0), 1) * 100) / 100;
    element.muted = element.volume === 0;
    flashVolume();
  };

  const setRate = (rate: number) => {
    if (media.current) media.current.playbackRate = rate;
  };

  const run = (command: MediaCommand) => {
    const element = media.current;
    if (!element) return;
    switch (command.kind) {
      case "toggle-play":
        if (element.paused) void element.play()?.catch(() => undefined);
        else element.pause();
        break;
      case "fullscreen":
        if (document.fullscreenElement) void document.exitFullscreen().catch(() => undefined);
        else void root.current?.requestFullscreen?.().catch(() => undefined);
        break;
      case "mute":
        element.muted = !element.muted;
        flashVolume();
        break;
      case "seek-by":
        seekTo(element.currentTime + command.seconds);
        break;
      case "volume-by":
        setVolume(element.volume + command.delta);
        break;
      case "speed-step":
        setRate(stepSpeed(element.playbackRate, command.direction));
        break;
      case "captions":
        for (const track of Array.from(element.textTracks ?? [])) track.mode = track.mode === "showing" ? "hidden" : "showing";
        break;
      case "download":
        if (hasDownload) downloadSource(element);
        break;
      case "picture-in-picture":
        if (element instanceof HTMLVideoElement) {
          if (document.pictureInPictureElement) void document.exitPictureInPicture().catch(() => undefined);
          else void element.requestPictureInPicture?.().catch(() => undefined);
        }
        break;
      case "loop":
        element.loop = !element.loop;
        setState((current) => ({ ...current, loop: element.loop }));
        break;
    }
  };

  const handleKey = (event: KeyboardEvent<HTMLDivElement>) => {
    onKeyDown?.(event);
    showControls();
    if (event.defaultPrevented || isEditableTarget(event.target)) return;
    // Space on a control button presses that button.
    if (event.key === " " && event.target instanceof HTMLButtonElement) return;
    const command = mediaCommandOf(event, media.current instanceof HTMLAudioElement);
    if (!command) return;
    event.preventDefault();
    run(command);
  };

  return (
    <MediaPlayerContext.Provider
      value={{ attachMedia, state, run, seekTo, setVolume, setRate, controlsVisible, volumeIndicator, setSeeking, setMenuOpen, setHasDownload }}
    >
      <TooltipProvider delayDuration={TOOLTIP_DELAY_MS}>
        <div
          ref={root}
          data-slot="media-player"
          data-controls={controlsVisible ? "visible" : "hidden"}
          tabIndex={0}
          role="region"
          aria-label="Media player"
          onKeyDown={handleKey}
          onPointerMove={(event) => {
            onPointerMove?.(event);
            showControls();
          }}
          className={cn(
            "group/player relative flex flex-col overflow-hidden rounded-xl bg-black text-white outline-none focus-visible:ring-2 focus-visible:ring-ring data-[controls=hidden]:cursor-none",
            className,
          )}
          {...props}
        >
          {children}
        </div>
      </TooltipProvider>
    </MediaPlayerContext.Provider>
  );
}

export function MediaPlayerVideo({ className, ...props }: ComponentProps<"video">) {
  const { attachMedia, run } = usePlayer();
  return <video ref={attachMedia} className={cn("h-full w-full", className)} onClick={() => run({ kind: "toggle-play" })} {...props} />;
}

export function MediaPlayerAudio(props: ComponentProps<"audio">) {
  const { attachMedia } = usePlayer();
  return <audio ref={attachMedia} {...props} />;
}

export function MediaPlayerControls({ className, ...props }: ComponentProps<"div">) {
  const { controlsVisible } = usePlayer();
  return (
    <div
      data-slot="media-player-controls"
      data-visible={controlsVisible}
      className={cn(
        "flex items-center gap-1 bg-linear-to-t from-black/70 to-transparent px-2 py-1.5 transition-opacity duration-200 data-[visible=false]:pointer-events-none data-[visible=false]:opacity-0",
        className,
      )}
      {...props}
    />
  );
}

function ControlButton({ label, onClick, children, pressed }: { label: string; onClick: () => void; children: ReactNode; pressed?: boolean }) {
  return (
    <Tooltip>
      <TooltipTrigger asChild>
        <Button variant="ghost" size="icon-sm" aria-label={label} aria-pressed={pressed} onClick={onClick} className="text-white hover:bg-white/15 hover:text-white">
          {children}
        </Button>
      </TooltipTrigger>
      <TooltipContent>{label}</TooltipContent>
    </Tooltip>
  );
}

export function MediaPlayerPlay() {
  const { state, run } = usePlayer();
  return (
    <ControlButton label={state.playing ? "Pausar (k)" : "Reproduzir (k)"} onClick={() => run({ kind: "toggle-play" })}>
      {state.playing ? <Pause aria-hidden /> : <Play aria-hidden />}
    </ControlButton>
  );
}

function clock(seconds: number): string {
  const whole = Math.max(0, Math.floor(seconds));
  const hours = Math.floor(whole / 3600);
  const minutes = Math.floor((whole % 3600) / 60);
  const rest = String(whole % 60).padStart(2, "0");
  return hours > 0 ? `${hours}:${String(minutes).padStart(2, "0")}:${rest}` : `${minutes}:${rest}`;
}

export function MediaPlayerSeek({ className }: { className?: string }) {
  const { state, seekTo, setSeeking } = usePlayer();
  return (
    <div data-slot="media-player-seek" className={cn("flex flex-1 items-center gap-2 text-xs tabular-nums", className)}>
      <span>{clock(state.currentTime)}</span>
      <Slider
        aria-label="Posição"
        min={0}
        max={state.duration || 1}
        step={0.1}
        value={[state.currentTime]}
        onPointerDown={() => setSeeking(true)}
        onValueChange={([value]) => seekTo(value ?? 0)}
        onValueCommit={() => setSeeking(false)}
        className="flex-1"
      />
      <span>{clock(state.duration)}</span>
    </div>
  );
}

export function MediaPlayerVolume() {
  const { state, run, setVolume, volumeIndicator } = usePlayer();
  const level = state.muted ? 0 : state.volume;
  const Icon = level === 0 ? VolumeX : level < 0.5 ? Volume1 : Volume2;
  return (
    <div data-slot="media-player-volume" className="group/volume relative flex items-center">
      <ControlButton label={state.muted ? "Ativar som (m)" : "Silenciar (m)"} onClick={() => run({ kind: "mute" })}>
        <Icon aria-hidden />
      </ControlButton>
      <Slider aria-label="Volume" min={0} max={1} step={0.05} value={[level]} onValueChange={([value]) => setVolume(value ?? 0)} className="w-20" />
      {volumeIndicator && (
        <span role="status" className="absolute -top-7 left-0 rounded bg-black/80 px-1.5 py-0.5 text-xs">
          {Math.round(level * 100)}%
        </span>
      )}
    </div>
  );
}

export function MediaPlayerPlaybackSpeed() {
  const { state, setRate, setMenuOpen } = usePlayer();
  return (
    <DropdownMenu onOpenChange={setMenuOpen}>
      <DropdownMenuTrigger asChild>
        <Button variant="ghost" size="sm" aria-label="Velocidade" className="text-white hover:bg-white/15 hover:text-white">
          {state.rate}x
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end">
        {PLAYBACK_SPEEDS.map((speed) => (
          <DropdownMenuItem key={speed} onSelect={() => setRate(speed)} data-checked={speed === state.rate}>
            {speed}x
          </DropdownMenuItem>
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}

export function MediaPlayerLoop() {
  const { state, run } = usePlayer();
  return (
    <ControlButton label="Repetir (r)" pressed={state.loop} onClick={() => run({ kind: "loop" })}>
      <Repeat aria-hidden className={cn(!state.loop && "opacity-60")} />
    </ControlButton>
  );
}

export function MediaPlayerCaptions() {
  const { run } = usePlayer();
  return (
    <ControlButton label="Legendas (c)" onClick={() => run({ kind: "captions" })}>
      <Subtitles aria-hidden />
    </ControlButton>
  );
}

export function MediaPlayerDownload() {
  const { run, setHasDownload } = usePlayer();
  useEffect(() => {
    setHasDownload(true);
    return () => setHasDownload(false);
  }, [setHasDownload]);
  return (
    <ControlButton label="Baixar (d)" onClick={() => run({ kind: "download" })}>
      <Download aria-hidden />
    </ControlButton>
  );
}

export function MediaPlayerPiP() {
  const { run } = usePlayer();
  return (
    <ControlButton label="Picture-in-picture (p)" onClick={() => run({ kind: "picture-in-picture" })}>
      <PictureInPicture2 aria-hidden />
    </ControlButton>
  );
}

export function MediaPlayerFullscreen() {
  const { state, run } = usePlayer();
  return (
    <ControlButton label="Tela cheia (f)" onClick={() => run({ kind: "fullscreen" })}>
      {state.fullscreen ? <Minimize aria-hidden /> : <Maximize aria-hidden />}
    </ControlButton>
  );
}
