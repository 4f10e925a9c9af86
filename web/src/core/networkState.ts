// Whether the page can reach the service: the browser's online flag, or an answer of the
// service since the last network failure. A machine whose only route is loopback reports
// itself offline while the service on it answers; an answer proves the way is open until
// a request fails for want of the network or the browser goes from online to offline.

type Listener = () => void;

const browserOnline = () => typeof navigator === "undefined" || navigator.onLine;

let answered = false;
let lastBrowserOnline = browserOnline();
const listeners = new Set<Listener>();

function notify(): void {
  listeners.forEach((listener) => listener());
}

export function isNetworkOnline(): boolean {
  const browser = browserOnline();
  if (browser !== lastBrowserOnline) {
    lastBrowserOnline = browser;
    if (!browser) answered = false;
  }
  return browser || answered;
}

/** The HTTP client got an answer (any status) from the service. */
export function reportServiceAnswer(): void {
  if (answered) return;
  answered = true;
  notify();
}

/** A request got no answer, or the browser reported going offline. */
export function reportNetworkFailure(): void {
  if (!answered) return;
  answered = false;
  notify();
}

/** True when the service has answered since the last network failure. */
export function serviceAnswered(): boolean {
  return answered;
}

/** Calls the listener when an answer or a failure changed `serviceAnswered`; answers the stop. */
export function onServiceReachChange(listener: Listener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}
