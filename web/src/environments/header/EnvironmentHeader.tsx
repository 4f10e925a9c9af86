// The environment's title line: its emoji, else a dot of its colour (the letter colour of
// its name without one), and its name.

import type { Environment } from "../../core/currentEnvironment/environment";
import { letterColour } from "../../kit/colour/palette";

const text = (value: unknown) => (typeof value === "string" ? value.trim() : "");

/** The emoji the environment shows: its `photo` when that is no address. */
function emojiOf(environment: Environment): string {
  const photo = text(environment.photo);
  return photo && !/^(https?:|data:|\/)/.test(photo) ? photo : "";
}

export function EnvironmentHeader({ environment }: { environment: Environment }) {
  const emoji = emojiOf(environment);
  const colour = text(environment.color) || letterColour(environment.name.trim().charAt(0));
  return (
    <header data-slot="environment-header" className="flex min-w-0 items-center gap-2">
      {emoji ? (
        <span aria-hidden className="text-base leading-none">
          {emoji}
        </span>
      ) : (
        <span aria-hidden data-testid="environment-colour" className="size-2.5 shrink-0 rounded-full" style={{ backgroundColor: colour }} />
      )}
      <h2 className="truncate font-display text-base font-semibold">{environment.name}</h2>
    </header>
  );
}
