// The stack of cards opened one from another in the task details, as pure changes: the
// last uuid is the card shown.

export type TaskStack = readonly string[];

/** Opening a card: kept when it is already shown, cut back to it when it is deeper, else pushed (or alone with `replace`). */
export function openInStack(stack: TaskStack, uuid: string, replace = false): TaskStack {
  if (stack[stack.length - 1] === uuid) return stack;
  const position = stack.indexOf(uuid);
  if (position >= 0) return stack.slice(0, position + 1);
  return replace ? [uuid] : [...stack, uuid];
}

/** One card back; empty when only one was open. */
export const popStack = (stack: TaskStack): TaskStack => (stack.length > 1 ? stack.slice(0, -1) : []);

/** Swaps a temporary uuid for the server's, only while it is the card shown. */
export function replaceShownUuid(stack: TaskStack, previous: string, next: string): TaskStack | null {
  if (!previous || !next || previous === next || stack[stack.length - 1] !== previous) return null;
  return [...stack.slice(0, -1), next];
}

/** The sibling `step` places from the shown card, when there is one. */
export function adjacentSibling(siblings: readonly string[], shown: string | undefined, step: number): string | undefined {
  if (!shown) return undefined;
  const position = siblings.indexOf(shown);
  if (position < 0) return undefined;
  return siblings[position + step];
}

/** The titles of a stack after a uuid swap: the entry moves to the new key. */
export function moveTitle(titles: Readonly<Record<string, string>>, previous: string, next: string): Record<string, string> {
  if (!(previous in titles)) return { ...titles };
  const { [previous]: title, ...rest } = titles;
  return { ...rest, [next]: title };
}
