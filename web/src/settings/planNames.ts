// Plan names and badge colours. A name may carry both languages, the English and the
// Portuguese name joined by a slash ("Business/Negócios").

/** The part of a plan name for a language: Portuguese takes the part after the slash, any other language the part before it. */
export function localizePlanName(name: string | null | undefined, language: string): string {
  if (!name) return "";
  if (!name.includes("/")) return name;
  const [english = "", portuguese = ""] = name.split("/").map((part) => part.trim());
  return language.toLowerCase().startsWith("pt") ? portuguese || english : english || portuguese;
}

const NEUTRAL = "bg-muted text-muted-foreground";

const PLAN_COLOURS = new Map([
  ["free", "bg-slate-100 text-slate-700 dark:bg-slate-800 dark:text-slate-200"],
  ["starter", "bg-sky-100 text-sky-700 dark:bg-sky-900/50 dark:text-sky-200"],
  ["business", "bg-violet-100 text-violet-700 dark:bg-violet-900/50 dark:text-violet-200"],
  ["enterprise", "bg-amber-100 text-amber-800 dark:bg-amber-900/50 dark:text-amber-200"],
]);

/** Badge colour classes of a plan slug; the neutral ones without a plan (or for a slug the page does not know). */
export function planColor(slug: string | null | undefined): string {
  return PLAN_COLOURS.get(slug?.trim().toLowerCase() ?? "") ?? NEUTRAL;
}

/** The name of a plan given as text or as a record with `name`. */
export function planNameOf(plan: unknown): string {
  if (typeof plan === "string") return plan;
  const name = typeof plan === "object" && plan !== null ? (plan as { name?: unknown }).name : undefined;
  return typeof name === "string" ? name : "";
}
