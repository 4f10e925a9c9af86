// The desktop client's self-update, driven by the page: check at mount and every hour,
// download an offered update at once, then wait for the user (apply) or, when the API
// server marks the version critical, install it and restart the client right away.
// Outside the desktop shell the hook stays idle and asks nothing.

import { useCallback, useEffect, useRef, useState } from "react";
import { newUuid } from "./uuid";
import { LATEST_RELEASES_PATH, listsAsCritical, readLatestReleases } from "./latestReleases";
import { openAppStore } from "./appStore";
import { settings } from "./settings";
import { isDesktopShell } from "./shell/bridge";
import { writeLog } from "./shell/log";
import { restartClient } from "./shell/process";
import { checkForUpdate, downloadUpdate, installUpdate, type UpdateProgress } from "./shell/updater";

export type DesktopUpdateStatus = "idle" | "checking" | "downloading" | "ready" | "installing" | "error";

export interface DesktopUpdateState {
  status: DesktopUpdateStatus;
  version: string | null;
  notes: string | null;
  /** 0 to 1. */
  progress: number;
  error: string | null;
  isCritical: boolean;
}

export interface DesktopUpdate extends DesktopUpdateState {
  /** Installs the downloaded update and restarts the client; nothing without one. */
  apply: () => Promise<void>;
}

export const UPDATE_CHECK_PERIOD_MS = 3_600_000;
const INSTALL_ID_KEY = "install_id";
const INSTALL_ID_HEADER = "X-Oxel-Install-Id";
const TAG = "[useDesktopUpdate]";

const initialState: DesktopUpdateState = {
  status: "idle",
  version: null,
  notes: null,
  progress: 0,
  error: null,
  isCritical: false,
};

/** Writes a line to the console and, inside the shell, to the program's log file. */
export function logUpdateLine(level: "info" | "error", line: string): void {
  if (level === "error") console.error(line);
  else console.log(line);
  if (isDesktopShell()) writeLog(level, line).catch(() => undefined);
}

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

// ---- installation id ----

async function lookUpInstallId(): Promise<string> {
  let made: string | null = null;
  try {
    const store = await openAppStore();
    const stored = await store.get<unknown>(INSTALL_ID_KEY);
    if (typeof stored === "string" && stored !== "") {
      console.log("[installId] reusando id persistido");
      return stored;
    }
    made = newUuid();
    await store.set(INSTALL_ID_KEY, made);
    await store.save();
    console.log("[installId] novo id gerado e persistido");
    return made;
  } catch (error) {
    console.error("[installId] plugin-store falhou, usando id em memoria", error);
    return made ?? newUuid();
  }
}

let installIdLookup: Promise<string> | null = null;

/** The installation id sent with every update check: looked up once per page load. */
export function getInstallId(): Promise<string> {
  installIdLookup ??= lookUpInstallId();
  return installIdLookup;
}

// ---- critical releases ----

/** True when the API server lists the version as a critical release; false on any failure. */
export async function isCriticalRelease(version: string): Promise<boolean> {
  try {
    const response = await fetch(`${settings.api_base_url}${LATEST_RELEASES_PATH}`);
    if (!response.ok) return false;
    return listsAsCritical(readLatestReleases(await response.json()), version);
  } catch {
    return false;
  }
}

// ---- the hook ----

const BUSY_STATUSES: ReadonlySet<DesktopUpdateStatus> = new Set(["downloading", "ready", "installing"]);

class UnmountedError extends Error {
  constructor() {
    super("the update hook was unmounted");
  }
}

async function installAndRestart(): Promise<void> {
  await installUpdate();
  await restartClient();
}

export function useDesktopUpdate(): DesktopUpdate {
  const [state, setState] = useState(initialState);
  // The newest state, for the hourly run; and whether the last check found an update.
  const current = useRef(initialState);
  const hasUpdate = useRef(false);

  const commit = useCallback((next: DesktopUpdateState) => {
    current.current = next;
    setState(next);
  }, []);

  useEffect(() => {
    if (!isDesktopShell()) return;
    let mounted = true;
    // Each step runs only while the component is mounted; an unmounted instance stops.
    const change = (patch: Partial<DesktopUpdateState>) => {
      if (!mounted) throw new UnmountedError();
      commit({ ...current.current, ...patch });
    };

    const checkAndDownload = async () => {
      const { status } = current.current;
      if (BUSY_STATUSES.has(status)) {
        logUpdateLine("info", `${TAG} status atual e ${status}, abortando`);
        return;
      }
      change({ status: "checking", error: null });
      try {
        logUpdateLine("info", `${TAG} pegando installId`);
        const installId = await getInstallId();
        logUpdateLine("info", `${TAG} installId obtido: ${installId.slice(0, 8)}...`);
        logUpdateLine("info", `${TAG} chamando check()`);
        const offer = await checkForUpdate({ [INSTALL_ID_HEADER]: installId });
        if (!offer) {
          logUpdateLine("info", `${TAG} check() retornou null (sem update)`);
          hasUpdate.current = false;
          change(initialState);
          return;
        }
        logUpdateLine("info", `${TAG} update disponivel: ${offer.version}`);
        const critical = await isCriticalRelease(offer.version);
        logUpdateLine("info", `${TAG} is_critical: ${critical}`);
        hasUpdate.current = true;
        change({ status: "downloading", version: offer.version, notes: offer.notes ?? null, progress: 0, error: null, isCritical: critical });

        let total = 0;
        let downloaded = 0;
        await downloadUpdate((event: UpdateProgress) => {
          if (event.event === "Started") {
            total = event.data.contentLength ?? 0;
            logUpdateLine("info", `${TAG} download started, size: ${total}`);
          } else if (event.event === "Progress") {
            downloaded += event.data.chunkLength;
            if (total > 0 && mounted) change({ progress: downloaded / total });
          }
        });

        if (critical) {
          logUpdateLine("info", `${TAG} critico, aplicando automaticamente`);
          change({ status: "installing", progress: 1 });
          await installAndRestart();
        } else {
          logUpdateLine("info", `${TAG} download concluido, status ready`);
          change({ status: "ready", progress: 1 });
        }
      } catch (error) {
        if (error instanceof UnmountedError || !mounted) return;
        const message = messageOf(error);
        logUpdateLine("error", `${TAG} erro no checkAndDownload: ${message}`);
        change({ status: "error", error: message });
      }
    };

    void checkAndDownload();
    const timer = setInterval(() => void checkAndDownload(), UPDATE_CHECK_PERIOD_MS);
    return () => {
      mounted = false;
      clearInterval(timer);
    };
  }, [commit]);

  const apply = useCallback(async () => {
    if (!hasUpdate.current) return;
    commit({ ...current.current, status: "installing" });
    try {
      await installAndRestart();
    } catch (error) {
      commit({ ...current.current, status: "error", error: messageOf(error) });
    }
  }, [commit]);

  return { ...state, apply };
}
