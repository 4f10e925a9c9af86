// The short-lived hold on a do-not-disturb switch: for five seconds after the user flips
// it, a presence update that still carries the old value (sent before the server saw the
// change) does not undo it.

const HOLD_MS = 5_000;

let hold: { value: boolean; until: number } | null = null;

export function holdDoNotDisturb(value: boolean): void {
  hold = { value, until: Date.now() + HOLD_MS };
}

/** The held value while a hold lasts and differs from the server's; the server's otherwise. */
export function effectiveDoNotDisturb(serverValue: boolean): boolean {
  if (hold === null || Date.now() >= hold.until) return serverValue;
  return hold.value;
}
