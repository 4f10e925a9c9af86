// Proof Key for Code Exchange (RFC 7636, method S256) from the page's cryptographic generator.

function base64Url(bytes: Uint8Array): string {
  let binary = "";
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

/** `byteCount` random bytes in Base64url without padding, cut to `length` characters. */
export function randomBase64Url(byteCount: number, length: number): string {
  const bytes = new Uint8Array(byteCount);
  crypto.getRandomValues(bytes);
  return base64Url(bytes).slice(0, length);
}

/** A code verifier: 64 random bytes, 64 characters. */
export function newCodeVerifier(): string {
  return randomBase64Url(64, 64);
}

/** A state value: 32 random bytes, 32 characters. */
export function newState(): string {
  return randomBase64Url(32, 32);
}

/** The S256 code challenge: SHA-256 of the verifier's UTF-8 bytes in Base64url without padding. */
export async function codeChallenge(verifier: string): Promise<string> {
  const digest = await crypto.subtle.digest("SHA-256", new TextEncoder().encode(verifier));
  return base64Url(new Uint8Array(digest));
}
