// Opening links that leave the application. Inside the desktop shell the window only ever
// shows the application, so such links go to the operating system (preferably to the linked
// service's own application); in a browser they open in a new tab.

import appIcon from "../../images/favicon.png";
import { toInternalRoute } from "./internalRoutes";
import { toNativeAppUrl } from "./nativeAppLinks";
import { navigateTo } from "./navigation";
import { isDesktopShell } from "./shell/bridge";
import { openWithSystem } from "./shell/opener";
import { openNativeUrl } from "./shell/programCommands";
import { toast } from "../kit/toast";

function parseAddress(address: string, base?: string): URL | null {
  try {
    return new URL(address, base);
  } catch {
    return null;
  }
}

async function openedInNativeApp(url: URL): Promise<boolean> {
  const nativeLink = toNativeAppUrl(url);
  if (!nativeLink) return false;
  try {
    return (await openNativeUrl(nativeLink)) === true;
  } catch {
    return false;
  }
}

async function openOutsideFromShell(address: string, url: URL | null): Promise<void> {
  if (url && (await openedInNativeApp(url))) return;
  try {
    await openWithSystem(address);
  } catch (error) {
    console.error("[openExternal] falhou ao abrir:", address, error);
    toast.error("Não foi possível abrir este link", { description: address });
  }
}

function openFromBrowser(address: string, pendingWindow: Window | null | undefined): void {
  if (pendingWindow) pendingWindow.location.href = address;
  else window.open(address, "_blank", "noopener,noreferrer");
}

/**
 * Opens an address: a route of the application in the application, anything else outside
 * it. A window from `openPendingWindow` is pointed at the address. Never rejects.
 */
export async function openExternal(address: string, pendingWindow?: Window | null): Promise<void> {
  try {
    const url = parseAddress(address, window.location.href);
    const route = url && toInternalRoute(url);
    if (route) {
      pendingWindow?.close();
      navigateTo(route);
    } else if (isDesktopShell()) {
      await openOutsideFromShell(address, url);
    } else {
      openFromBrowser(address, pendingWindow);
    }
  } catch (error) {
    console.error("[openExternal] falhou ao abrir:", address, error);
  }
}

const PENDING_PAGE_STYLE = `
  html, body { margin: 0; height: 100%; }
  body { display: flex; flex-direction: column; align-items: center; justify-content: center; gap: 16px;
         background: #c084fc; color: #fff; font-family: system-ui, sans-serif; text-align: center; }
  .spinner { width: 28px; height: 28px; border: 3px solid rgba(255, 255, 255, 0.35); border-top-color: #fff;
             border-radius: 50%; animation: turn 0.8s linear infinite; }
  @keyframes turn { to { transform: rotate(360deg); } }
`;

function writePendingPage(target: Window, message: string, title: string): void {
  const page = target.document;
  page.title = title;
  const style = page.createElement("style");
  style.textContent = PENDING_PAGE_STYLE;
  page.head.append(style);
  const icon = page.createElement("img");
  icon.src = new URL(appIcon, window.location.href).href;
  icon.alt = "Oxel";
  icon.width = 56;
  icon.height = 56;
  const spinner = page.createElement("div");
  spinner.className = "spinner";
  const text = page.createElement("p");
  text.textContent = message;
  page.body.replaceChildren(icon, spinner, text);
}

/**
 * In a browser, opens an empty window at once (while the click still allows pop-ups) with a
 * waiting message; the caller later hands it to `openExternal` or closes it. Null inside the
 * shell and when the pop-up is blocked.
 */
export function openPendingWindow(message: string, title = ""): Window | null {
  if (isDesktopShell()) return null;
  const pending = window.open("", "_blank");
  if (!pending) return null;
  pending.opener = null;
  writePendingPage(pending, message, title);
  return pending;
}

const overridden = Symbol("oxel.windowOpenOverride");
type WindowOpen = typeof window.open & { [overridden]?: true };

/**
 * Inside the shell, makes window.open send web addresses to the application's router or to
 * the system opener instead of opening windows; other calls keep the browser's behaviour.
 */
export function overrideWindowOpen(): void {
  if (!isDesktopShell() || (window.open as WindowOpen)[overridden]) return;
  const browserOpen = window.open.bind(window);
  const open: WindowOpen = (target, name, features) => {
    const address = String(target);
    if (!address.startsWith("http")) return browserOpen(target, name, features);
    const url = parseAddress(address);
    const route = url && toInternalRoute(url);
    if (route) navigateTo(route);
    else openWithSystem(address).catch(() => undefined);
    return null;
  };
  open[overridden] = true;
  window.open = open;
}
