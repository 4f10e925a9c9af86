// What each attempt to fill an empty board or column cache from the offline store came
// to, newest last, for the debug handle's `seedLog`.

export type SeedSource = "board" | "coluna";
export type SeedResult = "sem-alvo" | "bloqueado-por-visao" | "cache-ocupado" | "disco-vazio" | "semeado" | "erro";

export interface SeedOutcome {
  source: SeedSource;
  result: SeedResult;
  key: readonly unknown[] | null;
  count?: number;
  total?: number;
  at: number;
}

const LIMIT = 200;
export const seedLog: SeedOutcome[] = [];

export function recordSeed(outcome: Omit<SeedOutcome, "at">): void {
  seedLog.push({ ...outcome, at: Date.now() });
  if (seedLog.length > LIMIT) seedLog.splice(0, seedLog.length - LIMIT);
}
