// Whether `value` has been true at any render so far: for what mounts when first asked for
// and then stays mounted.

import { useState } from "react";

export function useHasBeenTrue(value: boolean): boolean {
  const [seen, setSeen] = useState(value);
  if (value && !seen) setSeen(true);
  return seen || value;
}
