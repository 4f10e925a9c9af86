// The staff member signed in to the console, as the server sends it.

import { isRecord } from "../../kit/isRecord";

export interface AdminUser {
  id?: number | string;
  name?: string | null;
  email?: string | null;
  [field: string]: unknown;
}

export function isAdminUser(value: unknown): value is AdminUser {
  return isRecord(value);
}
