// The environment's title line: its icon (picture, emoji or colour dot) and its name.

import type { Environment } from "../../core/currentEnvironment/environment";
import { EnvironmentIcon } from "../folders/EnvironmentIcon";

export function EnvironmentHeader({ environment }: { environment: Environment }) {
  return (
    <header data-slot="environment-header" className="flex min-w-0 items-center gap-2">
      <EnvironmentIcon environment={environment} />
      <h2 className="truncate font-display text-base font-semibold">{environment.name}</h2>
    </header>
  );
}
