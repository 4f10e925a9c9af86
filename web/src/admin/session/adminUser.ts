// The staff member signed in to the console, as the server sends it.

export interface AdminUser {
  id?: number | string;
  name?: string | null;
  email?: string | null;
  [field: string]: unknown;
}

export function isAdminUser(value: unknown): value is AdminUser {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}
