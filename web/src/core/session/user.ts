// The signed-in account as the API server sends it (keys snake_case), and the answers
// of the sign-in and current-user calls.

export interface User {
  id: number;
  name?: string;
  first_name?: string;
  last_name?: string;
  email?: string;
  /** Nothing means the address is unverified. */
  email_verified_at?: string | null;
  status?: string | null;
  away_type?: string | null;
  dnd?: boolean;
  uuid?: string;
  phone?: string | null;
  current_enterprise?: number | string | null;
  last_enterprise_uuid?: string | null;
  current_enterprise_uuid?: string | null;
  /** False when the account has no password of its own. */
  password_set?: boolean;
  social_providers?: string[];
  /** Photo, colour, profile and membership fields: read by the parts that need them. */
  [field: string]: unknown;
}

export interface Presence {
  status?: string | null;
  away_type?: string | null;
  dnd?: boolean | null;
}

export interface UserPreferences {
  /** "light", "dark" or "system". */
  desktop_theme?: string | null;
  /** A language tag, possibly written with "_" instead of "-". */
  language?: string | null;
}

/** The body of a successful sign-in, code exchange or Google sign-in. */
export interface SignInAnswer {
  user: User;
  token: string;
  /** The server's role record or text, kept as it came. */
  role?: unknown;
  permissions?: unknown[] | null;
  user_session?: { id?: number | null } | null;
  preferences?: UserPreferences | null;
  invite_accepted?: boolean;
  invited_enterprise?: { uuid?: string; name?: string } | null;
}

/** The body of GET /auth/me: the user's fields at the top level plus these. */
export interface CurrentUserAnswer extends User {
  preferences?: UserPreferences | null;
  presence?: Presence | null;
  features?: { notif_escalation_enabled?: boolean } | null;
}
