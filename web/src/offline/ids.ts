// Server ids are positive integers. The page's stand-ins for rows the server has not
// confirmed yet (negative or fractional numbers, "temp-" keys) must never reach it.

export function toServerId(value: unknown): number | null {
  const number = typeof value === "string" && /^[1-9]\d*$/.test(value.trim()) ? Number(value) : value;
  return typeof number === "number" && Number.isSafeInteger(number) && number > 0 ? number : null;
}

const NUMERIC = /^-?(\d+\.?\d*|\.\d+)$/;

/** True for an id that stands in for a row still being created ("temp-…", a number that is not a server id) or is empty. */
export function isTemporaryId(value: string | number): boolean {
  if (typeof value === "number") return toServerId(value) === null;
  const text = value.trim();
  if (text === "" || text.toLowerCase().startsWith("temp-")) return true;
  return NUMERIC.test(text) && toServerId(text) === null;
}
