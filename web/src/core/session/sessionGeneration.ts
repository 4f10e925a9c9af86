// The session's generation: a number bumped by every sign-in and sign-out. Work started
// for one session (a request, a timer, a mounted writer) keeps the generation it started
// in and writes only while that generation is current, so the sign-out's clearing is the
// last write of the old session and nothing of it is written back afterwards.

let generation = 0;

export function sessionGeneration(): number {
  return generation;
}

/** Starts the next generation (a sign-in or a sign-out) and answers it. */
export function nextSessionGeneration(): number {
  generation += 1;
  return generation;
}

/** True while the session of `mark` lasts: no sign-in or sign-out came since. */
export function isCurrentSession(mark: number): boolean {
  return mark === generation;
}
