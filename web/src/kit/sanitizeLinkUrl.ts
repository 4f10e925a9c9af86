// The link check: what a typed or pasted link may point to.

const ALLOWED = /^(?:https?:\/\/|mailto:|tel:)/i;
const OTHER_SCHEME = /^[a-z][a-z0-9+.-]*:(?:\/\/|[^0-9])/i;

/** The link to store, or undefined when the text is empty or not an acceptable link. */
export function sanitizeLinkUrl(text: string): string | undefined {
  const cleaned = text.replace(/[\t\r\n]/g, "").trim();
  if (!cleaned) return undefined;
  let candidate: string;
  if (ALLOWED.test(cleaned)) candidate = cleaned;
  else if (OTHER_SCHEME.test(cleaned) || cleaned.startsWith("/")) return undefined;
  else candidate = `https://${cleaned}`;
  try {
    new URL(candidate);
    return candidate;
  } catch {
    return undefined;
  }
}
