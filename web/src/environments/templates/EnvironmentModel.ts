// An environment template as the pages read it. Several fields arrive under other names.

export interface EnvironmentModelCategory {
  name: string;
  color?: string | null;
}

export type EnvironmentModelStatus = "pending_approval" | "approved" | "rejected";

export interface EnvironmentModel {
  id: number;
  uuid?: string;
  name?: string | null;
  description?: string | null;
  thumbnail?: string | null;
  thumbnail_url?: string | null;
  public?: boolean;
  categories?: EnvironmentModelCategory[] | null;
  category?: EnvironmentModelCategory[] | null;
  status?: EnvironmentModelStatus | string;
  enterprise?: { name?: string | null } | null;
  creator?: { id?: number; name?: string | null } | null;
}
