// The message a failed console request carries from the server, if any.

import { readHttpFailure } from "../../core/http/httpFailure";

export function serverMessage(error: unknown): string | null {
  const message = readHttpFailure(error).body?.message;
  return typeof message === "string" && message !== "" ? message : null;
}
